#pragma once
// CRequestFuelBar: a fuel bar that shows how much of a request limit the
// marked files use: its percentage is the value in percent of the limit, and
// a limit of 0 or less shows an empty bar. CRequestCountBar writes the number
// of requested files over it, CRequestSizeBar their total size.

#include "FuelBarControl.h"

class CRequestFuelBar : public CFuelBarControl {
public:
    CRequestFuelBar(const IResourceId& id, IWindow* parent, IWindow* owner, const IRectangle& rect);

    // Stores the limit and repaints; the percentage shown waits for the next value.
    void SetLimit(long limit);
    // Stores the value and shows it in percent of the limit, rounded half up.
    void SetValue(long value);
    long Limit() const { return m_limit; }
    long Value() const { return m_value; }

private:
    long m_limit = 0;
    long m_value = 0;
};

class CRequestCountBar : public CRequestFuelBar {
public:
    using CRequestFuelBar::CRequestFuelBar;
    // "# " and the number of files.
    IString PercentText() const override;
};

class CRequestSizeBar : public CRequestFuelBar {
public:
    using CRequestFuelBar::CRequestFuelBar;
    // The total size as FormatSize writes it.
    IString PercentText() const override;
};
