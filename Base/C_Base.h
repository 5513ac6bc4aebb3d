#pragma once
// C_Base: the root of every class of the object library; it carries no data,
// only the virtual destructor that lets any object be deleted through its base.

class C_Base {
public:
    C_Base() = default;
    virtual ~C_Base() = default;
};
