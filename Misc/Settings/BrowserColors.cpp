/*
 * Holds the eight background and foreground pairs a file-list browser paints with, starting from
 * fixed defaults. Each setter replaces exactly one pair and returns the object, so calls can be
 * chained, for example SetTextColor(...).SetCursorColor(...).
 */
#include "BrowserColors.h"

namespace {

// Narrows both colour numbers to one byte each, keeping only their low eight bits. The background
// goes first, matching the field order of Pair.
CBrowserColors::Pair makePair(IColor::Color background, IColor::Color foreground)
{
    return {static_cast<uint8_t>(background), static_cast<uint8_t>(foreground)};
}

} // namespace

// Every pair gets a value here, so no field is unset when a setter runs or when
// CConfig::SetDefaults assigns a freshly built instance.
CBrowserColors::CBrowserColors()
    : m_text(makePair(IColor::white, IColor::black)),
      m_cursor(makePair(IColor::paleGray, IColor::black)),
      m_block(makePair(IColor::cyan, IColor::black)),
      m_hilit(makePair(IColor::white, IColor::yellow)),
      m_hilitCsr(makePair(IColor::paleGray, IColor::yellow)),
      m_areaHdr(makePair(IColor::white, IColor::red)),
      m_selected(makePair(IColor::white, IColor::darkRed)),
      m_fileName(makePair(IColor::white, IColor::darkGreen))
{
}

CBrowserColors::~CBrowserColors() = default;

// Only the text pair changes; the other seven keep their values.
CBrowserColors& CBrowserColors::SetTextColor(IColor::Color background, IColor::Color foreground)
{
    m_text = makePair(background, foreground);
    return *this;
}

CBrowserColors& CBrowserColors::SetCursorColor(IColor::Color background, IColor::Color foreground)
{
    m_cursor = makePair(background, foreground);
    return *this;
}

CBrowserColors& CBrowserColors::SetBlockColor(IColor::Color background, IColor::Color foreground)
{
    m_block = makePair(background, foreground);
    return *this;
}

CBrowserColors& CBrowserColors::SetHilitColor(IColor::Color background, IColor::Color foreground)
{
    m_hilit = makePair(background, foreground);
    return *this;
}

CBrowserColors& CBrowserColors::SetHilitCsrColor(IColor::Color background,
                                                 IColor::Color foreground)
{
    m_hilitCsr = makePair(background, foreground);
    return *this;
}

CBrowserColors& CBrowserColors::SetAreaHdrColor(IColor::Color background,
                                                IColor::Color foreground)
{
    m_areaHdr = makePair(background, foreground);
    return *this;
}

CBrowserColors& CBrowserColors::SetSelectedColor(IColor::Color background,
                                                 IColor::Color foreground)
{
    m_selected = makePair(background, foreground);
    return *this;
}

CBrowserColors& CBrowserColors::SetFileNameColor(IColor::Color background,
                                                 IColor::Color foreground)
{
    m_fileName = makePair(background, foreground);
    return *this;
}
