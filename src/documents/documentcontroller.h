#pragma once

#include "core/fixed4.h"
#include "core/goodskinds.h"
#include "documents/documentkind.h"
#include "documents/hitung.h"
#include "shell/routines.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

#include <optional>
#include <vector>

namespace stok::documents {

// The header panel's values.
struct DocumentHeader
{
    QDate tanggal;
    QString kodeGdg = QStringLiteral("A");
    QString kodeCust;
    QString namaPartner;
    QString alamatPartner;
    QString noFaktur;
    QString noSO = QStringLiteral("-");
    QString linked;
    QString kodeSls;
    QString kodeController;
    QString namaController;
    QString noSJLN;
    QString keterangan;
    QDate tglTerima;
    QDate tglFPJ;
    QString noSeri;
    QString bulanFPJ;
    QString valas;
    Fixed4 kurs;
    QString ppn;
    QString tipe = QStringLiteral("T");
    int hari = 0;
    Fixed4 diskon;
    // Shown, never stored: the customer's remaining credit at the last
    // payment type check.
    Fixed4 sisaPlafond;
};

// One line, as the line panel sends it and as the grid reads it back.
struct DocumentLine
{
    int urut = 0;
    QString kodeBrg;
    QString namaBrg;
    QString jenisBrg = QString::fromLatin1(goodsKind(GoodsKind::Jadi).text);
    Fixed4 qnt = 1;
    Fixed4 qntOut;
    QString satuan;
    int noSat = 1;
    Fixed4 isi = 1;
    Fixed4 harga;
    Fixed4 discP;
    Fixed4 discRp;
    QString perkiraan;
    QString hargaCustom;

    Fixed4 discount() const { return discRp * qnt; }
    Fixed4 total() const { return qnt * harga - qnt * discRp; }
};

// The item of a new line drawn on a line of the linked document: its goods
// kind and unit come from there, with the proposed price.
struct LinkedItem
{
    QString kodeBrg;
    QString namaBrg;
    QString jenisBrg;
    QString satuan;
    Fixed4 harga;
};

// An item as a new line of it is proposed: its unit (the first, or the one a
// barcode names) and the price the window proposes in that unit.
struct ItemProposal
{
    QString kodeBrg;
    QString namaBrg;
    QString jenisBrg;
    QString satuan;
    int noSat = 1;
    Fixed4 isi = 1;
    Fixed4 harga;
};

// What one scan did to the document.
enum class ScanOutcome {
    Added,     // a new line of quantity 1
    Increased, // one more on the line of the same item and unit
    Unknown,   // the code names no barcode and no item the window takes
    Refused,   // the checks or the line procedure refused it; said already
};

// The sums of the lines' columns, as the grid's footer shows them.
struct LineSums
{
    Fixed4 qnt;
    Fixed4 qntOut;
    Fixed4 total;
};

// How the last change to the lines moved one of them: from its row before
// (-1: a new line) to its row after (-1: a deleted line), in the grid's order.
struct LineMove
{
    int from = -1;
    int to = -1;
};

// The document entry window without its widgets: numbers and their
// reservation, the header and line checks, the line procedure calls and the
// totals. The window shows what it says (state, focus, lines, totals) and
// every message goes through the Messages seam.
class DocumentController
{
public:
    enum class State { NumberEntry, HeaderEntry, Grid, LineAdding, LineCorrecting };
    // Opens the browse window of a kind with its inputs (the first is the
    // starting text) and gives the chosen row, or nothing when cancelled.
    using Browser = std::function<std::optional<RowSet>(int kind, const QVariantList &params)>;
    // Where the focus belongs after the last step.
    enum class Focus { NoBukti, Tanggal, KodeCust, NoSO, PPn, Tipe, Grid, JenisBrg, KodeBrg, Qnt };

    DocumentController(Env env, const DocumentKind &kind);
    // Releases a number still held.
    virtual ~DocumentController();
    DocumentController(const DocumentController &) = delete;
    DocumentController &operator=(const DocumentController &) = delete;

    const DocumentKind &kind() const { return m_kind; }
    // The window gives the browse window to members that choose from lists.
    void setBrowser(Browser browser) { m_browser = std::move(browser); }
    // The window shows the header as the controller holds it; members call
    // it before a message that speaks of a figure they have just read.
    void setShowHeader(std::function<void()> show) { m_showHeader = std::move(show); }
    State state() const { return m_state; }
    Focus focus() const { return m_focus; }

    // Opening the window: proposes the running number, builds the suffix and
    // starts an empty document dated today.
    void open();

    // The running part typed in the number field.
    const QString &number() const { return m_number; }
    void setNumber(const QString &nomor) { m_number = nomor; }
    // "/MM/YYYY", with the kind's infix between month and year.
    const QString &suffix() const { return m_suffix; }
    QString documentNumber() const { return m_number + m_suffix; }

    // Leaving the number field: checks, reserves and opens the document. The
    // number offered opens a new document only: when another window used it
    // meanwhile, it is refused and the next free one offered.
    bool enterNumber();
    // The document had a header row when its number was accepted.
    bool isExisting() const { return m_existing; }

    DocumentHeader &header() { return m_header; }
    const DocumentHeader &header() const { return m_header; }
    // The exit checks of the header fields.
    bool checkTanggal();
    bool checkPPn();
    virtual bool checkTipe();
    // Leaving the order or source link (not "-"): true when it is accepted.
    // The base takes any text; members look it up and copy its values.
    virtual bool checkLink();
    // Writes the header columns of the document's kind, with what follows
    // from them (sp_SimpanHeader); changes nothing before the first line.
    // A header without a date is refused ("Tanggal tidak valid !").
    void saveHeader();
    // The delivery note box: checked, the month's next free delivery note
    // number, held while the document is open; unchecked, none. The number
    // held before is let go. Gives the number as the header now has it.
    const QString &chooseDeliveryNote(bool wanted);

    bool enterGrid();
    // The caret went back from the grid into a header field: Enter there
    // saves the header again, and going on into the grid checks it again.
    void enterHeader();
    // Where the caret goes after a field's exit check that passed, when not
    // on to the next field; asked once.
    std::optional<Focus> takeCaretAfterCheck();
    // The document draws on an order or a source document.
    bool isLinked() const;
    // Opens the line panel for a new line: at the goods kind, or at the item
    // when the line comes from the linked document.
    bool beginAdd();
    bool beginCorrect(int row);
    // A new line's item comes from the linked document's open lines rather
    // than from the goods of a kind; members with such a link say so.
    virtual bool choosesLinkedItems() const { return false; }
    // The open line of the linked document for the typed code, else the one
    // chosen from the list of them; nothing when none was chosen.
    virtual std::optional<LinkedItem> chooseLinkedItem(const QString &typed);
    // Saves the line panel: a new line while adding, the corrected line's
    // quantity and price while correcting.
    bool saveLine(const DocumentLine &line);
    // The item `code` of goods kind `goods`, in the unit named `unit` (empty:
    // the first), with the price proposed for a new line: the average price
    // by the kind's rule (`browsed`: chosen in the browse window), else the
    // unit's list price. None when the item or the unit is unknown.
    std::optional<ItemProposal> proposeItem(GoodsKind goods, const QString &code, bool browsed,
                                            const QString &unit = {});
    // One scan while adding lines: `code` is a barcode, else an item code
    // of `typedKind`. The same item in the same unit again adds 1 to its
    // line ("U"), another makes a line of 1 at the proposed price ("I"),
    // through the checks and the procedure a typed line meets. The caret
    // stays in the item field whatever happens.
    ScanOutcome scan(const QString &code, GoodsKind typedKind);
    void closeLinePanel();
    // Asks first; false when nothing was deleted.
    bool deleteLine(int row);

    // Escape in the grid: moves the running number (and the delivery note's)
    // past the number when the document has lines, then releases the
    // numbers and proposes the next one.
    void leave();
    // Escape in a header field: as leaving, but the running number stays.
    void abandon();
    // True when the window may close (only from the number field); the
    // reservation is released then.
    bool requestClose();

    // The lines in the grid's order: by URUT, or as sorted.
    const std::vector<DocumentLine> &lines() const { return m_lines; }
    const LineSums &sums() const { return m_sums; }
    // Orders the lines by a column (ties by URUT) until the next sort; rows
    // given to beginCorrect() and deleteLine() count in this order.
    void sortLines(LineField field, bool descending);
    // The URUT the next added line gets.
    int lineCounter() const { return m_lineCounter; }
    const Totals &totals() const { return m_totals; }
    // Re-reads the lines, the line counter and the totals.
    void reload();
    // Goes up with every change to lines(); a grid that saw the one before
    // the last can follow lastMove() instead of filling every row again.
    int linesRevision() const { return m_linesRevision; }
    // The single line the last change moved; nothing when all may have
    // changed (a reload, a sort, another document).
    const std::optional<LineMove> &lastMove() const { return m_lastMove; }

protected:
    // The remaining quantity check of a line drawn on a linked document;
    // members with a link supply it.
    virtual bool acceptLinkedLine(const DocumentLine &line, bool correcting);
    // A scanned item's new line on a linked document: unit, price and
    // discounts from the linked document's line of it, without asking;
    // nothing when it has none.
    virtual std::optional<DocumentLine> linkedLineOf(const QString &code);
    // A number was accepted and its document read (or found new).
    virtual void documentOpened() {}
    // The document is being left from the grid, before the window clears.
    virtual void documentLeft(bool hadLines) { (void)hadLines; }

    Env &env() { return m_env; }
    std::optional<RowSet> browse(int kind, const QVariantList &params) const;
    // The stored line being corrected.
    const DocumentLine &correctedLine() const { return m_lines[size_t(m_current)]; }
    void setFocus(Focus focus) { m_focus = focus; }
    void setCaretAfterCheck(Focus focus) { m_caretAfterCheck = focus; }
    void showHeader() const;
    // False, said and with the caret on the date, while the header holds no
    // date: the date field hands on none while its text is none.
    bool headerDated();

private:
    data::DocumentTables tables() const;
    const QStringList &lineColumns();
    DocumentLine lineAt(const RowSet &rs, qsizetype row) const;
    // After a line call: the line as stored now put in its place, or, after
    // a refusal, everything read again.
    void lineWritten(bool written, int urut, bool deleted = false);
    void summarize();
    bool lineBefore(const DocumentLine &a, const DocumentLine &b) const;
    void linesChanged(std::optional<LineMove> move);
    QString period() const;
    bool partnerFilled();
    bool itemExists(const DocumentLine &line);
    // The checks and the line procedure call of a save: nothing when a check
    // refused before the call, else whether the call succeeded.
    std::optional<bool> writeLine(const DocumentLine &line, bool correcting);
    // The new line a scanned code makes; nothing when it names none.
    std::optional<DocumentLine> scannedLine(const QString &code, GoodsKind typedKind);
    // The goods kinds the lines may hold.
    bool takes(GoodsKind goods) const;
    bool callLine(const QString &choice, const DocumentLine &line);
    QVariant argument(Value value, const QString &choice, const DocumentLine &line) const;
    QVariant headerValue(Value value) const;
    bool readHeader();
    // Lets go of the numbers held: the document's and the delivery note's.
    void release();
    void releaseNote();
    void clear();
    void propose();
    void applySort();

    Env m_env;
    const DocumentKind &m_kind;
    Browser m_browser;
    std::function<void()> m_showHeader;
    State m_state = State::NumberEntry;
    Focus m_focus = Focus::NoBukti;
    std::optional<Focus> m_caretAfterCheck;
    QString m_number;
    QString m_suffix;
    QString m_proposed; // the number offered, as the number field pads it
    QString m_numberKind;
    QString m_numberVat;
    QString m_reserved; // the document number held in dbNOMORPK
    QString m_noteHeld; // the delivery note number held there
    bool m_existing = false;
    DocumentHeader m_header;
    std::vector<DocumentLine> m_lines;
    QStringList m_lineColumns; // lineColumns(), once known
    LineSums m_sums;
    std::optional<LineField> m_sortField;
    bool m_sortDescending = false;
    int m_lineCounter = 1;
    int m_current = -1; // the grid line being corrected
    Totals m_totals;
    int m_linesRevision = 0;
    std::optional<LineMove> m_lastMove;
};

// The sales window's own rules: the order link among the customer's open
// orders, the order's remaining quantity and the payment type's credit check.
class SalesController final : public DocumentController
{
public:
    SalesController(Env env, const DocumentKind &kind);

    bool checkLink() override;
    // Besides the check: credit shows the customer's remaining credit
    // (`sisaPlafond()`) and proposes credit days; when none is left it
    // warns, once per customer of the sale, and keeps the caret in the
    // payment type (false). The sale is never refused.
    bool checkTipe() override;
    Fixed4 sisaPlafond() const { return header().sisaPlafond; }
    // With an order: the order's open lines (browse kind 304).
    bool choosesLinkedItems() const override { return isLinked(); }
    std::optional<LinkedItem> chooseLinkedItem(const QString &typed) override;

protected:
    bool acceptLinkedLine(const DocumentLine &line, bool correcting) override;
    std::optional<DocumentLine> linkedLineOf(const QString &code) override;
    // A new sale holds the month's next free delivery note number; leaving
    // a sale with lines and a delivery note moves that counter past it
    // before the number is let go.
    void documentOpened() override;
    void documentLeft(bool hadLines) override;

private:
    void takeOrder(const RowSet &order);
    // The sale's stored credit days, else the customer's.
    void proposeCreditDays();

    QString m_creditWarned; // the customer last warned about on this sale
};

} // namespace stok::documents
