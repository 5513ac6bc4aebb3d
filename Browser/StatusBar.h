#pragma once
// CStatusBar: the status bar below a browser's list: a frame without frame
// controls, laid out by the browser frame below its client, whose client
// canvas holds three fields: the line number (0), the indexing percentage or
// the file size (1), and the area title or the long fly-over help text (2).

#include "IFrameWindow.h"

class CStatusBarCanvas;
class IFlyOverHelpHandler;

class CStatusBar : public IFrameWindow {
public:
    // The id is not used; frame is parent and owner, and lays the bar out
    // below its client, as high as a line of Helv at 8 points plus 8 pixels.
    CStatusBar(unsigned long id, IFrameWindow* frame);
    ~CStatusBar() override;

    // Sets the text of field 0, 1 or 2; another field changes nothing.
    virtual void UpdateField(int field, const char* text);
    // Field 2 shows the handler's long texts.
    virtual void SetFlyOverHelpHandler(IFlyOverHelpHandler& handler);

    IString FieldText(int field) const;

private:
    CStatusBarCanvas* m_canvas;
};
