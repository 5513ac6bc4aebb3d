#pragma once
// CPageArcer: the notebook page with the unpackers' command templates (%A the
// archive, %F the member, %T the target directory), one per archive kind and
// one for any other kind, and two options: take an archive's only member at
// once, and run unpackers in the background.

#include "SetupPage.h"

#include "ICheckBox.h"
#include "IEntryField.h"

class CPageArcer : public CSetupPage {
public:
    explicit CPageArcer(INotebook* notebook);

    void WriteData() override;
    // Stores the templates as typed and the two option bits; the other bits
    // of the flags stay.
    void ReadData() override;

private:
    IEntryField m_arj;
    IEntryField m_zip;
    IEntryField m_zoo;
    IEntryField m_rar;
    IEntryField m_lha;
    IEntryField m_lzh;
    IEntryField m_arc;
    IEntryField m_pak;
    IEntryField m_other;
    ICheckBox m_autoUnpack;
    ICheckBox m_background;
};
