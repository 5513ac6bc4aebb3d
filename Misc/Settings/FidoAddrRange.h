#pragma once
// Whether an address text can be read as written: CFidoAddr::ParseString keeps
// the low 16 bits of every number, which names another system than the one
// written when a number lies outside 0 to 65535 (70000 reads as 4464).

// True when every number of the text (zone, net, node, point, read as
// ParseString reads them) lies between 0 and 65535.
bool FidoAddrNumbersFit(const char* text);
