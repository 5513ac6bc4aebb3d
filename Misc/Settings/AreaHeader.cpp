/*
 * New headers compare columns 0 to 20 and take the title from column 0 of the following line.
 */
#include "AreaHeader.h"

CAreaHeader::CAreaHeader() : m_startCol(0), m_endCol(20), m_titleCol(0), m_titleLine(2) {}

CAreaHeader::~CAreaHeader() = default;
