/*
 * Gives the start-up steps the program directory and fills the global product information.
 */
#include "StartUp.h"

#include "DirectoryFunctions.h"
#include "ProductInfo.h"

#include "CodePage437.h"

IString ProgramDirectory()
{
    char buffer[CurrentDirectoryBufferSize];
    IString directory = QueryCurrentDirectory(buffer);
    // IString indexes from 1, so this is the last character; an empty directory gets no slash.
    if (directory.length() != 0 && directory[directory.length()] != '/')
        directory += "/";
    return directory;
}

void FillProductInfo(const char* directory)
{
    // The directory is stored first, followed by the fixed name, notice, version, date and a Cp437
    // description.
    prgInfo.SetDirectory(directory);
    prgInfo.SetName(productName);
    prgInfo.SetCopyright("Vesk/2 - Dateirequests im FidoNet");
    prgInfo.SetVersion("1.0");
    prgInfo.SetDate("Mar 22 1998");
    prgInfo.SetDescription(Cp437("Fido Request-Tool für OS/2"));
}
