/*
 * Tidies a path typed into an entry field once the focus has gone. lostFocus only posts
 * postProcessId to the field itself, and CPathEntryFieldHandler takes that message and calls
 * PostProcess, so the work runs after the focus change is done. PostProcess changes the text only
 * through setText. For a directory that does not exist it asks through offerToCreate, and m_asking
 * stays set while that question is open.
 */
#include "PathEntryField.h"

#include "DirectoryFunctions.h"

#include "FileStatus.h"
#include "IApplication.h"
#include "IHandler.h"
#include "IMessageBox.h"

namespace {

constexpr unsigned long directoryMissingText = 5023;
constexpr unsigned long createQuestionText = 5047;
constexpr unsigned long createFailedText = 5024;

IString resourceString(unsigned long id)
{
    return IApplication::current().userResourceLibrary().loadString(id);
}

bool endsWithSlash(const IString& path)
{
    // IString positions count from 1, so position length() is the last character; the length test
    // keeps an empty path from being indexed.
    return path.length() != 0 && path[path.length()] == '/';
}

}  // namespace

// Runs the field's post-processing when its message arrives.
class CPathEntryFieldHandler : public IHandler {
public:
    explicit CPathEntryFieldHandler(CPathEntryField& field) : m_field(field) {}

protected:
    bool dispatchHandlerEvent(IEvent& event) override
    {
        if (event.eventId() != CPathEntryField::postProcessId)
            return false;
        m_field.PostProcess();
        return true;
    }

private:
    CPathEntryField& m_field;
};

CPathEntryField::CPathEntryField(unsigned long id, IWindow* parent, int isFile)
    : IEntryField(id, parent), m_isFile(isFile), m_handler(std::make_unique<CPathEntryFieldHandler>(*this))
{
    // The handler is registered for the posted message and the field as its own focus handler; the
    // destructor removes both in reverse order.
    m_handler->handleEventsFor(this);
    handleEventsFor(this);
    setLimit(textLimit);
}

CPathEntryField::~CPathEntryField()
{
    stopHandlingEventsFor(this);
    m_handler->stopHandlingEventsFor(this);
}

void CPathEntryField::PostProcess()
{
    // A modal message box disables the windows under it only on some systems;
    // the flag keeps the question from being asked again in any case.
    if (m_asking)
        return;
    if (IWindow* owner = parent(); owner && !owner->isEnabled())
        return;
    IString path = text();
    if (path.strip().length() == 0)
        return;

    if (m_isFile) {
        if (endsWithSlash(path)) {
            path.remove(path.length());
            setText(path);
        }
        return;
    }

    // A lone "/" keeps its slash. Any other directory is checked without its slash and gets
    // exactly one back, whether or not it exists or is created: "C:/tmp/" is checked as "C:/tmp"
    // and shown as "C:/tmp/".
    if (endsWithSlash(path) && path != "/")
        path.remove(path.length());
    if (!FileExists(path) && !DirectoryExists(path))
        offerToCreate(path);
    if (!endsWithSlash(path))
        path += "/";
    setText(path);
}

void CPathEntryField::offerToCreate(const IString& path)
{
    struct Asking {
        // Sets the flag for the question and clears it on every way out of offerToCreate, an
        // exception included.
        explicit Asking(bool& flag) : m_flag(flag) { m_flag = true; }
        ~Asking() { m_flag = false; }
        bool& m_flag;
    } asking(m_asking);

    IMessageBox box(this);
    const IString question = path + "\n" + resourceString(directoryMissingText) + "\n" +
                             resourceString(createQuestionText);
    if (box.show(question, IMessageBox::yesNoButton | IMessageBox::queryIcon) != IMessageBox::yes)
        return;
    if (!CreatePath(path))
        box.show(resourceString(createFailedText), IMessageBox::okButton | IMessageBox::errorIcon);
}

bool CPathEntryField::lostFocus(IControlEvent& event)
{
    // Posting instead of calling defers PostProcess until the focus change has finished; the
    // default focus handling still runs.
    postEvent(postProcessId);
    return IFocusHandler::lostFocus(event);
}
