/*
 * Drives dialogs built from resource templates. GotoLine is shown modally and answered through
 * DialogDriver. Other templates have their controls wrapped by id to check lookups, entry field
 * limits and ranges, list box items and handles, and push button commands. GotoLine is both a
 * frame and its own command handler: it fills field 233 from the caller's line, and on OK writes
 * the field back, dismisses with DID_OK and closes. answerDialog registers a callback that
 * receives the shown dialog and plays the user, so showModally returns the dismissal result.
 */
#include "CommandLog.h"
#include "DialogDriver.h"

#include "ICommandHandler.h"
#include "IEntryField.h"
#include "IFrameWindow.h"
#include "IListBox.h"
#include "IPushButton.h"
#include "IStaticText.h"
#include "WindowMessages.h"

#include "CodePage437.h"
#include "IException.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The go-to-line dialog as the browser uses it: an entry field 233, OK and Cancel.
class GotoLine : public IFrameWindow, public ICommandHandler {
public:
    explicit GotoLine(long* line)
        : IFrameWindow(IResourceId(16), IWindow::desktopWindow(), nullptr, IFrameWindow::dialogResource),
          m_line(line), m_field(233, this)
    {
        m_field.setText(IString(*line));
        // Registers on itself so its own buttons' commands reach command(). The destructor takes
        // the registration back before the handler part is destroyed.
        ICommandHandler::handleEventsFor(this);
    }
    ~GotoLine() override { ICommandHandler::stopHandlingEventsFor(this); }

protected:
    bool command(ICommandEvent& event) override
    {
        // Only OK is handled here. For Cancel the test expects result 2 with the line left
        // unchanged.
        if (event.commandId() != DID_OK)
            return false;
        *m_line = m_field.text().asInt();
        // dismiss sets the result showModally returns, and close destroys the window, which the
        // test checks with isValid.
        dismiss(DID_OK);
        close();
        return true;
    }

private:
    // Points to the caller's line and is written only on OK.
    long* m_line;
    IEntryField m_field;
};

}  // namespace

TEST(DialogTemplate, ADialogIsDrivenThroughOkAndCancelWithItsResult)
{
    struct Case {
        const char* reason;
        unsigned long button;
        unsigned long result;
        long line;
    } cases[] = {
        {"OK stores the typed line", DID_OK, 1, 1234},
        {"Cancel leaves the line alone", DID_CANCEL, 2, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        long line = 17;
        GotoLine dialog(&line);
        DialogDriver driver;
        driver.answerDialog([&](IFrameWindow& shown) {
            // The field shows the line passed in, 17, before the callback types 1234 over it.
            EXPECT_EQ(DialogDriver::text(shown, 233), "17");
            DialogDriver::setText(shown, 233, "1234");
            DialogDriver::press(shown, c.button);
        });
        // OK gives result 1 and Cancel gives 2.
        EXPECT_EQ(dialog.showModally(), c.result);
        EXPECT_EQ(line, c.line);
        EXPECT_FALSE(dialog.isValid()) << "closing destroys the dialog";
        EXPECT_EQ(driver.unexpected(), 0u);
    }
}

TEST(DialogTemplate, EscapeIsTheCancelButton)
{
    long line = 3;
    GotoLine dialog(&line);
    DialogDriver driver;
    driver.answerDialog([](IFrameWindow& shown) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Escape sent to the entry field, not to a button, still ends the dialog with Cancel's
        // result.
        QApplication::sendEvent(DialogDriver::control(shown, 233), &escape);
    });
    EXPECT_EQ(dialog.showModally(), 2u);
}

TEST(DialogTemplate, ControlsAreFoundByTheIdsOfTheTemplate)
{
    IFrameWindow dialog(IResourceId(34), IWindow::desktopWindow(), nullptr, IFrameWindow::dialogResource);
    EXPECT_EQ(dialog.id(), 34u);
    IStaticText text(313, &dialog);
    text.setText(Cp437("Registriert für Jörg"));
    text.setAlignment(IStaticText::centerCenter);
    EXPECT_EQ(text.text(), Cp437("Registriert für Jörg"));
    EXPECT_EQ(text.alignment(), IStaticText::centerCenter);
    EXPECT_EQ(text.parent(), &dialog);
    EXPECT_EQ(text.owner(), &dialog);

    // 999 is not in template 34, 313 exists but is a static text, and template 9999 cannot be
    // loaded; each case throws its own exception type.
    EXPECT_THROW(IEntryField(999, &dialog), IInvalidParameter);
    EXPECT_THROW(IEntryField(313, &dialog), IInvalidRequest) << "313 is a static text";
    EXPECT_THROW(IFrameWindow(IResourceId(9999), IWindow::desktopWindow(), nullptr, IFrameWindow::dialogResource),
                 IAccessError);
}

TEST(DialogTemplate, EntryFieldsKeepTheirLimitAndSelectARange)
{
    IFrameWindow dialog(IResourceId(16), IWindow::desktopWindow(), nullptr, IFrameWindow::dialogResource);
    IEntryField field(233, &dialog);
    EXPECT_EQ(field.limit(), 10u) << "the template's limit";
    // Limit 4 cuts "123456" to "1234".
    field.setLimit(4);
    field.setText("123456");
    EXPECT_EQ(field.text(), "1234");
    field.selectRange();
    EXPECT_EQ(field.selectedText(), "1234");
    // Selects "23", the second and third characters.
    field.selectRange(1, 2);
    EXPECT_EQ(field.selectedText(), "23");
    EXPECT_TRUE(field.isWriteable());
    field.disableDataUpdate();
    EXPECT_FALSE(field.isWriteable());
}

TEST(DialogTemplate, AMultipleSelectionListKeepsItemsHandlesAndSelections)
{
    IFrameWindow dialog(IResourceId(48), IWindow::desktopWindow(), nullptr, IFrameWindow::dialogResource);
    IListBox list(119, &dialog);
    for (const char* name : {"Alpha", "Beta", "Delta"})
        list.addAsLast(name);
    // Gamma goes in before Delta and its index 2 is returned. Delta moves to index 3, the item
    // given the handle.
    EXPECT_EQ(list.add(2, "Gamma"), 2u);
    list.setItemHandle(3, 0xDE1A);
    EXPECT_EQ(list.count(), 4u);
    EXPECT_EQ(list.itemText(2), "Gamma");
    EXPECT_EQ(list.itemHandle(3), 0xDE1Au);
    EXPECT_EQ(list.selection(), IListBox::notFound);

    DialogDriver::selectItem(dialog, 119, 1);
    DialogDriver::selectItem(dialog, 119, 3);
    EXPECT_EQ(list.numberOfSelections(), 2u);
    // With items 1 and 3 selected, selection() gives the lower, 1. Once 1 is deselected it gives
    // 3.
    EXPECT_EQ(list.selection(), 1);
    EXPECT_TRUE(list.isSelected(3));
    list.deselect(1);
    EXPECT_EQ(list.selection(), 3);
    list.selectAll();
    EXPECT_EQ(list.numberOfSelections(), 4u);

    // Index 4 equals the count and is out of range, as is 7.
    EXPECT_THROW(list.itemText(4), IInvalidParameter);
    EXPECT_THROW(list.select(7), IInvalidParameter);
    // Removing item 0 shifts Beta to index 0.
    list.remove(0);
    EXPECT_EQ(list.itemText(0), "Beta");
    list.removeAll();
    EXPECT_EQ(list.count(), 0u);
}

TEST(DialogTemplate, APushButtonIssuesItsIdAsACommandToTheDialog)
{
    IFrameWindow dialog(IResourceId(48), IWindow::desktopWindow(), nullptr, IFrameWindow::dialogResource);
    CommandLog commands;
    commands.handleEventsFor(&dialog);
    IPushButton all(370, &dialog);
    all.click();
    all.disable();
    // The disabled button's click adds nothing, so only 370 and the driver's OK are logged, both
    // with the push button source.
    all.click();
    DialogDriver::press(dialog, DID_OK);
    EXPECT_EQ(commands.seen, (std::vector<std::pair<unsigned long, unsigned short>>{
                                 {370, CMDSRC_PUSHBUTTON}, {DID_OK, CMDSRC_PUSHBUTTON}}));
    EXPECT_TRUE(dialog.isValid()) << "a handled OK does not end the dialog";
}
