#pragma once
// An unsorted multiple-selection list box (a click toggles one row) whose rows
// keep their text exactly and draw a tab as a move to the next tab stop.

#include <functional>
#include <string>
#include <vector>

class QListWidget;
class QWidget;

class CListBox {
public:
    // The control of a list box with the given scroll bars, for a window's template.
    static QListWidget* CreateControl(QWidget* parent, bool verticalBar, bool horizontalBar);
    void Attach(QWidget* control);
    bool IsAttached() const { return m_list != nullptr; }
    QListWidget* GetWidget() const { return m_list; }

    void ResetContent();
    void SetTabStops(int dialogUnits);
    int AddString(const std::string& text);
    void AddStrings(const std::vector<std::string>& rows);  // AddString for each, in one insertion
    // The same for `count` rows, each written by `rowText` into the (emptied) text it
    // is given: no text of its own per row where the caller makes them one by one.
    void AddStrings(int count, const std::function<void(int row, std::string& text)>& rowText);
    int InsertString(int row, const std::string& text);
    int DeleteString(int row);
    void SetSel(int row, bool select);
    bool GetSel(int row) const;
    int GetCount() const;
    std::vector<int> GetSelItems() const;  // ascending
    // Every row's selection, read from the selection's ranges in one pass: GetSel
    // for each row without its cost per row.
    std::vector<bool> GetSelStates() const;
    // Selects the given rows (ascending) at once: SetSel for each, without its cost per row.
    void SetSelRows(const std::vector<int>& rows);
    int GetCaretIndex() const;
    void SetCaretIndex(int row);  // moves the focus rectangle without changing the selection
    // Selects rows first..last; with first > last clears rows last..first. The
    // index one beyond the last row is accepted.
    void SelItemRangeEx(int first, int last);
    std::string GetText(int row) const;

private:
    QListWidget* m_list = nullptr;
};
