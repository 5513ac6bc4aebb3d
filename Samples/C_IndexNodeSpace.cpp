/*
 * Writes the index's header values at construction and judges a read header only by version and
 * block length; the signature is not checked.
 */
#include "C_IndexNodeSpace.h"

#include "IndexLayout.h"

using namespace IndexLayout;

C_IndexNodeSpace::C_IndexNodeSpace()
{
    std::memcpy(header() + signatureField, "ISAM", 4);
    setHeader32(headerLengthField, headerLength);
    setHeader16(versionField, version);
    setHeader16(keyLengthField, keyLength);
    setHeader16(entriesPerNodeField, entriesPerNode);
    setHeader32(blockLengthField, blockLength);
}

int C_IndexNodeSpace::IsIndex() const
{
    return header16(versionField) == version && BlockLength() == blockLength ? 1 : 0;
}
