#pragma once
// Entries of POSIX ACLs given with setfacl, as a sysop shares an outbound or
// the program folder with the mailer's account or a colleague. Where the file
// system of the temporary folders keeps no ACLs, the cases that need them
// are left out, and the tests say so.

#include <filesystem>
#include <string>
#include <vector>

// Whether files and folders in the temporary folder can have ACL entries.
bool AclsWork();
// Why the cases that need ACLs were left out.
constexpr const char* withoutAcls = "the cases with ACL entries were not tested: the temporary folder keeps no ACLs";

// Runs setfacl with the words given and then path ({"-m", "u:65534:rwx"},
// {"-b"}); false, with a test failure, when it failed.
bool SetFacl(const std::vector<std::string>& words, const std::filesystem::path& path);
