#pragma once
// CPageTicAreas: the notebook page with the TIC areas that requested files
// can be filed under: each an area name with a description. The list shows
// the descriptions, which tell the rows apart on the page; in the settings
// the area names are the keys. Areas are added, changed and deleted one by
// one, or the whole list is replaced by the areas of a text file: one area
// a line, its name, a blank and its description.

#include "ListPage.h"

#include "IEntryField.h"
#include "TicArea.h"

#include <memory>

class CPageTicAreas : public CListPage<CTicArea> {
public:
    explicit CPageTicAreas(INotebook* notebook);
    ~CPageTicAreas() override;

    void WriteData() override;
    // The rows into the settings in row order; of rows with the same area
    // name the first is kept.
    void ReadData() override;

    // Adds the fields' area unless a field is empty or the description is
    // listed already.
    void OnAdd();
    // The selected row takes the fields' texts, and moves to its place in
    // the order of descriptions; a description that another row has already
    // keeps the row's old texts.
    void OnChange();
    // Replaces the list by the areas of a file the user picks, after asking.
    // A line with no area name ends the import, and so does a file that
    // turns out not to be text; control bytes are dropped and descriptions
    // cut at the field's limit.
    void OnImport();
    // The fields show the selected row.
    void OnSelect() override;
    // Adds a row for area at the end and keeps it, unless its name or
    // description is empty or its description is listed already.
    bool insertArea(std::unique_ptr<CTicArea>& area);

protected:
    bool OnCommand(unsigned long commandId) override;

private:
    IEntryField m_area;
    IEntryField m_description;
};
