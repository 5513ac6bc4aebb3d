/*
 * Stages the content through IAtomicFile, then commits it as a new name or by replacing the
 * existing one.
 */
#include "WriteNewFile.h"

#include "IAtomicFile.h"

bool WriteNewFile(const IString& path, const IString& content, ExistingFile existing, IFilePermissions permissions)
{
    IAtomicFile file(path, IString(), permissions);
    if (!file.write(content))
        return false;
    return existing == ExistingFile::keep ? file.commitAsNew() : file.commit();
}
