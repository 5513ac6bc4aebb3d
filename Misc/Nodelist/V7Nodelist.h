#pragma once
// CV7Nodelist: finds nodes in a Version 7 nodelist: the B-tree indexes
// NODEX.NDX (by address) and SYSOP.NDX (by sysop name), and the data file
// NODEX.DAT with one packed record per node.

#include "KeptFile.h"
#include "Nodelist.h"

#include <cstdint>

class CV7Nodelist : public CNodelist {
public:
    // The fixed part of a NODEX.DAT record.
    struct _vers7 {
        uint16_t zone;
        uint16_t net;
        uint16_t node;
        uint16_t hubNode;       // the point number for a point
        uint16_t callCost;
        uint16_t msgFee;
        uint16_t nodeFlags;
        uint8_t modemType;
        uint8_t phoneLength;
        uint8_t passwordLength;
        uint8_t systemLength;
        uint8_t sysopLength;
        uint8_t cityLength;
        uint8_t packedLength;
        uint8_t speed;          // bps divided by 300
    };

    // A node's flags that mark it as a point.
    static constexpr uint16_t pointFlag = 0x1000;

    CV7Nodelist();
    ~CV7Nodelist() override;

    int loadRecord(const char* file, long offset) override;
    int FindSysop(const char* name) override;
    int FindAddr(const CFidoAddr& addr) override;
    int NodelistExists() override;

    // Searches the open index for `key`. `compare` gets a NUL-terminated copy of
    // a stored key, the search key and the stored key's length, and returns a
    // negative number when the stored key sorts first and 0 when they match.
    virtual int find(const void* key, int (*compare)(const void*, const void*, int));

    // Writes the text of `length` packed bytes (three characters per 16-bit
    // word) into `text`, NUL-terminated: text must hold length / 2 * 3 + 1 bytes.
    static void unpack(char* text, const char* packed, int length);
    // Lowers every capital that follows a character other than a blank or "-".
    static char* adjustName(char* text);

protected:
    // What loadRecord reads of a record: the node and, for Version 7+, the
    // fixed part and the unpacked text behind the city name.
    struct Record {
        _vers7 fixed;
        CFidoNode node;
        IString trailer;
    };
    int readRecord(const char* file, long offset, Record& record);

private:
    // The index of the running search, and NODEX.DAT; both kept open between lookups.
    CKeptFile m_index;
    CKeptFile m_data;
};
