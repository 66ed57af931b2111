#pragma once

#include "data/browsedata.h"
#include "database/rowset.h"
#include "shell/routines.h"
#include "widgets/keypreview.h"

#include <QDialog>
#include <QVariantList>

class QLabel;
class QLineEdit;
class QTableView;
class QFrame;

namespace stok::browse {

class BrowseModel;

// The search-and-pick dialog over one browse kind: the typed text filters the
// search column, a title click sorts by that column and searches it, the
// arrow and paging keys move the grid while the caret stays in the search
// box, Enter or a double click takes the row and Escape cancels. Widgets
// carry the object names "EditBrows", "GridBrows", "LabelCari", "OKbtn",
// "BatalBtn" and "RefreshBtn".
class TFrBrows final : public QDialog
{
    Q_OBJECT

public:
    // Builds the list at once; throws DatabaseError when it cannot be read
    // and std::invalid_argument for a kind that has no list.
    TFrBrows(Env &env, int jenisBrows, const QVariantList &params, QWidget *parent = nullptr);
    ~TFrBrows() override;

    // The chosen row; a row of empty values when the list is empty.
    RowSet chosenRow() const;
    // The name of the column that the typed text searches.
    const QString &searchColumn() const { return m_searchColumn; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildList();
    void requery();
    void editBrowsChange(const QString &text);
    void gridBrowsTitleButtonClick(int column);
    void refresh();
    void sizeToColumns();
    // Handles the keys the window sees before its controls; true when used.
    bool previewKey(QObject *target, QKeyEvent *event);

    Env &m_env;
    int m_jenisBrows;
    QVariantList m_params;
    data::BrowseKind m_list;
    QString m_searchColumn;
    // The filter in force: it stays on its column until the next keystroke.
    QString m_filterColumn;
    QString m_filterText;
    int m_sortColumn = -1;

    BrowseModel *m_model;
    QLabel *m_label;
    QLineEdit *m_edit;
    QTableView *m_grid;
    QFrame *m_line;
    widgets::KeyPreview m_keys;
};

} // namespace stok::browse
