/*
 * Adds a "/" to a set folder that lacks one; IString indexes from 1.
 */
#include "FolderPath.h"

IString FolderPath(const IString& folder)
{
    if (folder.length() == 0 || folder[folder.length()] == '/')
        return folder;
    return folder + "/";
}
