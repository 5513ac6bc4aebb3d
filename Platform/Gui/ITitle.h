#pragma once
// ITitle: the title of a frame window in two parts, the object shown and the
// view of it; the title bar reads "object - view", or the object alone.

#include "IString.h"

class IFrameWindow;

class ITitle {
public:
    explicit ITitle(IFrameWindow* frame, const char* objectText = nullptr, const char* viewText = nullptr);

    ITitle& setObjectText(const char* text);
    ITitle& setViewText(const char* text);
    IString objectText() const { return m_object; }
    IString viewText() const { return m_view; }
    IString text() const;

private:
    void show();

    IFrameWindow* m_frame;
    IString m_object;
    IString m_view;
};
