#pragma once
// CFuelBarControl: a progress bar: a sunken frame, a bar that grows from the
// left with a percentage (green up to 100, red above), and a centred text, by
// default the percentage followed by "%". Derived bars change only the text.
// Every paint draws the whole control from the value alone.

#include "IColor.h"
#include "IPaintHandler.h"
#include "IResourceId.h"
#include "ISize.h"
#include "IStaticText.h"
#include "IString.h"

class CFuelBarControl : public IStaticText, public IPaintHandler {
public:
    // Value 0, the text in "Helv" at 7 points.
    CFuelBarControl(const IResourceId& id, IWindow* parent, IWindow* owner, const IRectangle& rect);
    ~CFuelBarControl() override;

    // The size the control wants: the one given at construction.
    ISize minimumSize() const { return m_creationSize; }

    virtual IString PercentText() const { return IString(m_percent) + "%"; }
    // Stores the value and repaints, also when it has not changed; a negative
    // value is ignored.
    virtual void SetPercent(int percent);
    int Percent() const { return m_percent; }

protected:
    bool paintWindow(IPaintEvent& event) override;

private:
    ISize m_creationSize;
    int m_percent = 0;
    IColor m_faceColor = IColor::paleGray;
    IColor m_textColor = IColor::black;
    IColor m_barColor = IColor::green;
    IColor m_overflowColor = IColor::red;
};
