/*
 * Copies the unpackers' command templates and two option bits between config and the page's
 * controls. WriteData fills the fields from config, and ReadData writes them back. The constructor
 * caps each template field at 260 characters before the first WriteData fills them.
 */
#include "PageArcer.h"

#include "Config.h"

namespace {

constexpr unsigned long dialogId = 31;
constexpr unsigned long templateLimit = 260;

}  // namespace

CPageArcer::CPageArcer(INotebook* notebook)
    : CSetupPage(dialogId, notebook, false, false), m_arj(274, this), m_zip(275, this), m_zoo(276, this),
      m_rar(277, this), m_lha(278, this), m_lzh(279, this), m_arc(280, this), m_pak(281, this), m_other(282, this),
      m_autoUnpack(297, this), m_background(372, this)
{
    // Only the nine template fields get the limit; the two check boxes take none.
    for (IEntryField* field : {&m_arj, &m_zip, &m_zoo, &m_rar, &m_lha, &m_lzh, &m_arc, &m_pak, &m_other})
        field->setLimit(templateLimit);
    WriteData();
}

void CPageArcer::WriteData()
{
    m_arj.setText(config.UnARJ());
    m_zip.setText(config.UnZIP());
    m_zoo.setText(config.UnZOO());
    m_rar.setText(config.UnRAR());
    m_lha.setText(config.UnLHA());
    m_lzh.setText(config.UnLZH());
    m_arc.setText(config.UnARC());
    m_pak.setText(config.UnPAK());
    m_other.setText(config.UnXXX());
    m_autoUnpack.select((config.Flags() & CConfig::defAutoUnpack) != 0);
    // The background box shows the inverse of unpackInForegnd: it is checked when the bit is
    // clear.
    m_background.select((config.Flags() & CConfig::unpackInForegnd) == 0);
}

void CPageArcer::ReadData()
{
    config.SetUnARJ(m_arj.text());
    config.SetUnZIP(m_zip.text());
    config.SetUnZOO(m_zoo.text());
    config.SetUnRAR(m_rar.text());
    config.SetUnLHA(m_lha.text());
    config.SetUnLZH(m_lzh.text());
    config.SetUnARC(m_arc.text());
    config.SetUnPAK(m_pak.text());
    config.SetUnXXX(m_other.text());

    // Each option bit is set or cleared explicitly, because the previous flags may hold either
    // value.
    uint32_t flags = config.Flags();
    if (m_autoUnpack.isSelected())
        flags |= CConfig::defAutoUnpack;
    else
        flags &= ~CConfig::defAutoUnpack;
    // This mirrors WriteData's inverse mapping: a checked background box clears unpackInForegnd,
    // and an unchecked one sets it.
    if (m_background.isSelected())
        flags &= ~CConfig::unpackInForegnd;
    else
        flags |= CConfig::unpackInForegnd;
    config.SetFlags(flags);
}
