#pragma once
// OrdinaryPermissions: while it lives, the calling thread meets the
// permissions of files and folders as an ordinary account does: root's
// capabilities to pass them by are out of its effective set. They stay
// permitted and come back when it goes. For an ordinary account nothing
// changes.

#include <linux/capability.h>

class OrdinaryPermissions {
public:
    OrdinaryPermissions();
    ~OrdinaryPermissions();
    OrdinaryPermissions(const OrdinaryPermissions&) = delete;
    OrdinaryPermissions& operator=(const OrdinaryPermissions&) = delete;

private:
    __user_cap_data_struct m_saved[_LINUX_CAPABILITY_U32S_3] = {};
    bool m_changed = false;
};
