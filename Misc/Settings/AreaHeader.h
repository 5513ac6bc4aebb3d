#pragma once
// CAreaHeader: how an area-header line of one alias's file list is recognised,
// and where the area's title stands around it.

#include "IString.h"

#include <cstdint>

class CAreaHeader {
public:
    CAreaHeader();
    CAreaHeader(const CAreaHeader&) = default;
    virtual ~CAreaHeader();
    CAreaHeader& operator=(const CAreaHeader&) = default;

    // Column (from 0) at which the header text must stand; negative: anywhere.
    int16_t StartCol() const { return m_startCol; }
    // With a start column: the last column compared. Without: the length of the
    // header text. Only lines longer than this can be header lines.
    int16_t EndCol() const { return m_endCol; }
    // Column (from 0) at which the title begins on its line.
    int16_t TitleCol() const { return m_titleCol; }
    // 1: the title stands on the line before the header, 2: on the line after
    // it, any other value: on the header line itself.
    int16_t TitleLine() const { return m_titleLine; }
    // Empty: the alias's list has no area headers.
    const IString& HeaderText() const { return m_headerText; }
    // Texts around the title; empty when there are none.
    const IString& StartDelim() const { return m_startDelim; }
    const IString& EndDelim() const { return m_endDelim; }

    CAreaHeader& SetStartCol(int16_t column) { m_startCol = column; return *this; }
    CAreaHeader& SetEndCol(int16_t column) { m_endCol = column; return *this; }
    CAreaHeader& SetTitleCol(int16_t column) { m_titleCol = column; return *this; }
    CAreaHeader& SetTitleLine(int16_t line) { m_titleLine = line; return *this; }
    CAreaHeader& SetHeaderText(const char* text) { m_headerText = text; return *this; }
    CAreaHeader& SetStartDelim(const char* text) { m_startDelim = text; return *this; }
    CAreaHeader& SetEndDelim(const char* text) { m_endDelim = text; return *this; }

private:
    int16_t m_startCol;
    int16_t m_endCol;
    int16_t m_titleCol;
    int16_t m_titleLine;
    IString m_headerText;
    IString m_startDelim;
    IString m_endDelim;
};
