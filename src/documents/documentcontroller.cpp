/*
 * Drives one document window from choosing the number to writing its lines. The window moves
 * through states: NumberEntry until enterNumber reserves a number and reads the header and lines,
 * then HeaderEntry, Grid after enterGrid, and LineAdding or LineCorrecting while the line panel is
 * open, returning to Grid or number entry. Lines are written one by one through the kind's stored
 * procedure (callLine). Afterwards only the written line is read back, and m_lines is kept in the
 * grid's order while the totals are summed again. Each change bumps a revision with an optional
 * LineMove, so a view can move one row instead of redrawing all. The reserved number and any held
 * delivery-note number are given back on leave, abandon, close or destruction. SalesController
 * adds links to open sales orders, a credit-limit warning and delivery notes.
 */
#include "documents/documentcontroller.h"

#include "core/clock.h"
#include "core/daterange.h"
#include "database/database.h"
#include "database/databaseerror.h"
#include "database/procedures.h"
#include "data/documentsdata.h"
#include "shell/messages.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace stok::documents {

namespace {

// Width to which enterNumber pads typed numbers through zeroPad. leave() also uses it as the
// counter width when the proposal matched this kind, and 5 otherwise.
constexpr int kNumberWidth = 7;

// An invalid date is sent as a null value, and a valid one as midnight of that day.
QVariant dateValue(const QDate &date)
{
    return date.isValid() ? QVariant(date.startOfDay()) : QVariant();
}

// An empty field is sent as an empty text, never as a missing value.
QVariant sendable(const QVariant &value)
{
    // Only a null QString is replaced. A QVariant that holds no value at all, such as an invalid
    // date from dateValue, still goes out as null.
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QStringLiteral("");
    return value;
}

// The header save's parameters: every header value a document window
// writes; the procedure writes those its kind has.
const Argument kHeaderSave[] = {
    {"NoBukti", Value::NoBukti},
    {"Tanggal", Value::Tanggal},
    {"Disc", Value::Diskon},
    {"Tipe", Value::Tipe},
    {"Hari", Value::Hari},
    {"KodeVls", Value::Valas},
    {"Kurs", Value::Kurs},
    {"Keterangan", Value::Keterangan},
    {"PPn", Value::PPn},
    {"NoSJLN", Value::NoSJLN},
    {"TglTerima", Value::TglTerima},
    {"TglFPJ", Value::TglFPJ},
    {"NoSeri", Value::NoSeri},
    {"BulanFPJ", Value::BulanFPJ},
    {"NoFaktur", Value::NoFaktur},
    {"KodeCust", Value::KodeCust},
    {"KodeController", Value::KodeController},
};

// A column the header query did not return reads as a null QString, which sendable later turns
// into an empty text.
QString text(const RowSet &rs, const char *column)
{
    const QString name = QString::fromLatin1(column);
    return rs.hasColumn(name) ? rs.text(0, name) : QString();
}

} // namespace

DocumentController::DocumentController(Env env, const DocumentKind &kind)
    : m_env(env)
    , m_kind(kind)
{}

DocumentController::~DocumentController()
{
    // A destructor must not throw: a failed release only leaves a stale
    // reservation, which the routine reports itself.
    try {
        release();
    } catch (const std::exception &) {
        // In release(), a throw from the note's release comes before m_reserved is cleared, so
        // both are cleared here.
        m_reserved.clear();
        m_noteHeld.clear();
    }
}

// The suffix has the shape "/" + month + the kind's infix + year. The month and year come from
// datePart for the session's period start. clear() then proposes the first number.
void DocumentController::open()
{
    QString month;
    QString year;
    datePart(QStringLiteral("BULAN"), month, m_env.session.periodStart);
    datePart(QStringLiteral("TAHUN"), year, m_env.session.periodStart);
    m_suffix = u'/' + month + QString::fromLatin1(m_kind.suffixInfix) + year;
    clear();
}

// Builds "/month/year" of the working period, the form passed to isPeriodLocked.
QString DocumentController::period() const
{
    return u'/' + m_env.session.workingMonth + u'/' + m_env.session.workingYear;
}

// Asks for the next free number of this kind in the working month and year. m_number keeps the
// number as returned, and m_proposed keeps its padded upper-case form, which enterNumber compares
// with what was entered. Its type and VAT marker decide the counter width in leave(). When nothing
// is returned, the proposal is empty and every entered number counts as typed.
void DocumentController::propose()
{
    const std::optional<Nomor> n =
        nextNumber(m_env.db, m_env.session.workingMonth.toInt(), m_env.session.workingYear.toInt(),
                   QString::fromLatin1(m_kind.typeCode), QStringLiteral("*"));
    if (n) {
        m_number = n->nomor;
        m_proposed = zeroPad(n->nomor.trimmed().toUpper(), kNumberWidth);
        m_numberKind = n->tipe;
        m_numberVat = n->ppn;
    } else {
        m_proposed.clear();
    }
}

// The header is reset before propose() and summarize(), so the totals use the blank header's
// discount and VAT. The window goes back to number entry with an empty grid and a full redraw.
void DocumentController::clear()
{
    m_header = DocumentHeader{};
    m_header.tanggal = Clock::today();
    m_existing = false;
    m_current = -1;
    propose();
    m_lines.clear();
    summarize();
    linesChanged(std::nullopt);
    m_state = State::NumberEntry;
    m_focus = Focus::NoBukti;
}

// The field is cleared before the call, so the same note is never released twice, even when the
// call throws.
void DocumentController::releaseNote()
{
    if (m_noteHeld.isEmpty())
        return;
    const QString note = m_noteHeld;
    m_noteHeld.clear();
    releaseNumber(m_env, QString::fromLatin1(kDeliveryNoteKind), note);
}

// Gives back the delivery note first, then the document number, each cleared before its call.
void DocumentController::release()
{
    releaseNote();
    if (m_reserved.isEmpty())
        return;
    const QString held = m_reserved;
    m_reserved.clear();
    releaseNumber(m_env, QString::fromLatin1(m_kind.typeCode), held);
}

// Whatever number was held is released before a new one is reserved. `holding` remembers it, so
// entering the same number again is treated as typed and reopens its document.
bool DocumentController::enterNumber()
{
    const QString holding = m_reserved;
    release();
    m_focus = Focus::NoBukti;
    m_state = State::NumberEntry;
    // On each refusal the window stays in number entry with the caret on the number, and nothing
    // is reserved.
    if (m_number.trimmed().isEmpty()) {
        m_env.messages.warning(QCoreApplication::translate("stok::documents::DocumentController",
                                                           "No Bukti Tidak Boleh Kosong !"));
        return false;
    }
    m_number = zeroPad(m_number.trimmed().toUpper(), kNumberWidth);
    if (isPeriodLocked(m_env.db, period())) {
        m_env.messages.warning(
            QStringLiteral("No Bukti tidak sesuai dengan Periode atau Periode diLOCK"));
        return false;
    }
    // The offered number is for a new document; any other was typed on
    // purpose and may open the document it names, as may the number this
    // window held, entered again: what it wrote under it.
    const bool offered =
        !m_proposed.isEmpty() && m_number == m_proposed && documentNumber() != holding;
    // A true result from reserveNumber means the number could not be had. Only the offered number
    // is then replaced by a fresh proposal; a typed one is left for the clerk to change.
    if (reserveNumber(m_env, QString::fromLatin1(m_kind.typeCode), documentNumber(),
                      offered ? Reservation::NewDocument : Reservation::Typed)) {
        // Another window took or used it meanwhile: offer the next free one.
        if (offered)
            propose();
        return false;
    }
    // The number is recorded only once it is really held, so release() never gives back a number
    // this window does not hold.
    m_reserved = documentNumber();
    // readHeader's result tells whether the number names a stored document. reload() then shows
    // its lines, or none for a new number.
    m_existing = readHeader();
    reload();
    m_state = State::HeaderEntry;
    m_focus = Focus::Tanggal;
    // A hook for subclasses, called once the header and lines are in place; SalesController uses
    // it to pick a delivery note.
    documentOpened();
    return true;
}

// Any note held before is released first. Asking for a note reserves the next number and holds it
// in m_noteHeld, so release() gives it back; not asking leaves the field empty.
const QString &DocumentController::chooseDeliveryNote(bool wanted)
{
    releaseNote();
    m_header.noSJLN = wanted ? nextDeliveryNoteNumber(m_env) : QString();
    if (wanted)
        m_noteHeld = m_header.noSJLN;
    return m_header.noSJLN;
}

data::DocumentTables DocumentController::tables() const
{
    return {m_kind.headerTable, m_kind.lineTable,           m_kind.lineItemColumn,
            m_kind.partner,     m_kind.headerPartnerColumn, m_kind.goods};
}

// Returns false for a number with no stored header, with the line counter set to 1 so the first
// line is numbered 1. Column groups are read only when present: the payment group is keyed on TIPE
// and the receipt group on TGLTERIMA, since only some kinds' header tables carry them.
bool DocumentController::readHeader()
{
    const bool partner = m_kind.partner != PartnerKind::None;
    const RowSet rs = data::documentHeader(m_env.db, tables(), documentNumber());
    if (rs.isEmpty()) {
        m_lineCounter = 1;
        return false;
    }
    DocumentHeader &h = m_header;
    h.tanggal = rs.date(0, u"TANGGAL");
    h.kodeGdg = text(rs, "KODEGDG");
    h.noSO = text(rs, "NOSO");
    // Partner code, name and address are read only for kinds with a partner, under the partner
    // column this kind names.
    if (partner) {
        h.kodeCust = text(rs, m_kind.headerPartnerColumn);
        h.namaPartner = text(rs, "NamaPartner");
        h.alamatPartner = text(rs, "AlamatPartner");
    }
    h.keterangan = text(rs, "KETERANGAN");
    if (rs.hasColumn(u"TIPE")) {
        h.tipe = rs.text(0, u"TIPE");
        h.hari = int(rs.integer(0, u"HARI"));
        h.diskon = rs.fixed(0, u"DISC");
        h.ppn = rs.text(0, u"PPN");
        h.valas = rs.text(0, u"KODEVLS");
        h.kurs = rs.fixed(0, u"KURS");
    }
    if (rs.hasColumn(u"TGLTERIMA")) {
        h.tglTerima = rs.date(0, u"TGLTERIMA");
        h.tglFPJ = rs.date(0, u"TGLFPJ");
        h.noSJLN = rs.text(0, u"NOSJLN");
        h.noSeri = rs.text(0, u"NOSERI");
        h.bulanFPJ = rs.text(0, u"BULANFPJ");
        h.kodeSls = rs.text(0, u"KODESLS");
    }
    h.noFaktur = text(rs, "NoFaktur");
    h.kodeController = text(rs, "KodeController");
    // The controller's name is looked up only when a code is stored.
    if (!h.kodeController.isEmpty())
        h.namaController = data::controllerName(m_env.db, h.kodeController);
    return true;
}

// The line table's columns the grid and the line panel use, found once:
// only those are read, as a document may hold a thousand lines (and a
// date-time per row costs the PostgreSQL driver a time zone look-up).
const QStringList &DocumentController::lineColumns()
{
    // The list is computed once per controller and cached. Each wanted column is kept only if the
    // line table has it (compared without case), and only once. For example, a quantity column
    // that is also named in the fixed list appears a single time.
    if (!m_lineColumns.isEmpty())
        return m_lineColumns;
    const QStringList present = data::lineTableColumns(m_env.db, tables());
    QStringList wanted{QStringLiteral("URUT"),       QString::fromLatin1(m_kind.lineItemColumn),
                       QStringLiteral("SATUAN"),     QStringLiteral("NOSAT"),
                       QStringLiteral("ISI"),        QStringLiteral("HARGA"),
                       QStringLiteral("JENISBRG"),   QStringLiteral("DISCP"),
                       QStringLiteral("DISCRP"),     QStringLiteral("PERKIRAAN"),
                       QStringLiteral("HargaCustom")};
    for (const QuantityColumn &q : m_kind.quantityColumns)
        wanted.append(QString::fromLatin1(q.column));
    for (const QString &column : std::as_const(wanted)) {
        if (present.contains(column, Qt::CaseInsensitive) &&
            !m_lineColumns.contains(column, Qt::CaseInsensitive))
            m_lineColumns.append(column);
    }
    return m_lineColumns;
}

// Expects at least one quantity column in the kind, since front() is read unconditionally. A
// second quantity column, when present, fills qntOut.
DocumentLine DocumentController::lineAt(const RowSet &rs, qsizetype r) const
{
    DocumentLine l;
    l.urut = int(rs.integer(r, u"URUT"));
    l.kodeBrg = rs.text(r, QString::fromLatin1(m_kind.lineItemColumn));
    l.namaBrg = rs.text(r, u"NamaBrgLine");
    // Without a JENISBRG column, every line gets the text of the kind's goods kind, or of Jadi
    // when the kind has none.
    l.jenisBrg = rs.hasColumn(u"JENISBRG")
                     ? rs.text(r, u"JENISBRG")
                     : QString::fromLatin1(goodsKind(m_kind.goods.value_or(GoodsKind::Jadi)).text);
    l.qnt = rs.fixed(r, QString::fromLatin1(m_kind.quantityColumns.front().column));
    if (m_kind.quantityColumns.size() > 1)
        l.qntOut = rs.fixed(r, QString::fromLatin1(m_kind.quantityColumns[1].column));
    l.satuan = rs.text(r, u"SATUAN");
    l.noSat = int(rs.integer(r, u"NOSAT"));
    l.isi = rs.fixed(r, u"ISI");
    l.harga = rs.fixed(r, u"HARGA");
    // The discount pair is read only when DISCRP exists, and DISCP is assumed to come with it.
    if (rs.hasColumn(u"DISCRP")) {
        l.discP = rs.fixed(r, u"DISCP");
        l.discRp = rs.fixed(r, u"DISCRP");
    }
    if (rs.hasColumn(u"PERKIRAAN"))
        l.perkiraan = rs.text(r, u"PERKIRAAN");
    if (rs.hasColumn(u"HargaCustom"))
        l.hargaCustom = rs.text(r, u"HargaCustom");
    return l;
}

// Reads every line of the document and replaces m_lines whole. It then applies the current sort,
// sums again and asks for a full redraw.
void DocumentController::reload()
{
    const RowSet rs = data::documentLines(m_env.db, tables(), lineColumns(), documentNumber());
    std::vector<DocumentLine> lines;
    lines.reserve(size_t(rs.size()));
    for (qsizetype r = 0; r < rs.size(); ++r)
        lines.push_back(lineAt(rs, r));
    m_lines = std::move(lines);
    applySort();
    summarize();
    linesChanged(std::nullopt);
}

// The document's number is held by this window, so no other workstation
// changes its lines: after a call only the line written is read back.
void DocumentController::lineWritten(bool written, int urut, bool deleted)
{
    // A refused call may have met lines other workstations changed before
    // the number was held here, or nothing at all: the grid shows the
    // document as stored.
    if (!written) {
        reload();
        return;
    }
    // A written line is read back by its URUT. If it is not found, the whole document is read
    // instead.
    std::optional<DocumentLine> stored;
    if (!deleted) {
        const RowSet rs =
            data::documentLines(m_env.db, tables(), lineColumns(), documentNumber(), urut);
        if (rs.isEmpty()) {
            reload();
            return;
        }
        stored = lineAt(rs, 0);
    }
    // `from` is the line's old index and `to` its new one, counted after the removal. A delete
    // sets only `from`, an insert only `to`, and a correction both.
    LineMove move;
    const auto old = std::find_if(m_lines.begin(), m_lines.end(),
                                  [urut](const DocumentLine &l) { return l.urut == urut; });
    if (old != m_lines.end()) {
        move.from = int(old - m_lines.begin());
        m_lines.erase(old);
    }
    if (stored) {
        // upper_bound with lineBefore finds the one place that keeps the grid order. For example,
        // with lines URUT 1, 2 and 4 unsorted, the line read back as URUT 3 goes to index 2.
        const auto place = std::upper_bound(
            m_lines.begin(), m_lines.end(), *stored,
            [this](const DocumentLine &a, const DocumentLine &b) { return lineBefore(a, b); });
        move.to = int(place - m_lines.begin());
        m_lines.insert(place, *std::move(stored));
    }
    summarize();
    linesChanged(move);
}

void DocumentController::summarize()
{
    m_sums = LineSums{};
    int last = 0;
    for (const DocumentLine &l : m_lines) {
        m_sums.qnt += l.qnt;
        m_sums.qntOut += l.qntOut;
        m_sums.total += l.total();
        last = std::max(last, l.urut);
    }
    m_lineCounter = last + 1;
    // Quantity documents total what was moved, with no VAT and no discount.
    const bool quantities =
        m_kind.footer == Footer::TotalQuantity || m_kind.footer == Footer::QuantitySums;
    // Only a kind with a fixed VAT rate passes it on; every other kind passes a zero rate to
    // Hitung.
    const Fixed4 rate = m_kind.vatRateSource == VatRateSource::Fixed ? m_kind.vatRate : Fixed4();
    m_totals = quantities ? Hitung(m_sums.qnt, Fixed4(), QString(), Fixed4())
                          : Hitung(m_sums.total, m_header.diskon, m_header.ppn, rate);
}

// Each change increases the revision. A null move tells the view to redraw every row.
void DocumentController::linesChanged(std::optional<LineMove> move)
{
    ++m_linesRevision;
    m_lastMove = move;
}

// Sets the sort column and direction, sorts at once and redraws the whole grid.
void DocumentController::sortLines(LineField field, bool descending)
{
    m_sortField = field;
    m_sortDescending = descending;
    applySort();
    linesChanged(std::nullopt);
}

// The grid's order: by the sorted column (ties keep the order of entry in
// both directions), else by URUT.
bool DocumentController::lineBefore(const DocumentLine &a, const DocumentLine &b) const
{
    if (!m_sortField)
        return a.urut < b.urut;
    const auto text = [](const QString &x, const QString &y) {
        return QString::compare(x, y, Qt::CaseInsensitive);
    };
    // A three-way compare for Fixed4 values: -1, 0 or 1.
    const auto number = [](Fixed4 x, Fixed4 y) { return x < y ? -1 : (y < x ? 1 : 0); };
    int c = 0;
    switch (*m_sortField) {
    case LineField::Kode:
        c = text(a.kodeBrg, b.kodeBrg);
        break;
    case LineField::Nama:
        c = text(a.namaBrg, b.namaBrg);
        break;
    case LineField::Satuan:
        c = text(a.satuan, b.satuan);
        break;
    case LineField::Qnt:
        c = number(a.qnt, b.qnt);
        break;
    case LineField::QntOut:
        c = number(a.qntOut, b.qntOut);
        break;
    case LineField::Harga:
        c = number(a.harga, b.harga);
        break;
    case LineField::Total:
        c = number(a.total(), b.total());
        break;
    case LineField::JenisBrg:
        c = text(a.jenisBrg, b.jenisBrg);
        break;
    }
    // Descending flips only the column comparison. Ties fall through to ascending URUT, which
    // gives a strict order for std::sort and upper_bound as long as URUTs are distinct.
    if (c != 0)
        return m_sortDescending ? c > 0 : c < 0;
    return a.urut < b.urut;
}

// With no sort column, the lines keep the order they have.
void DocumentController::applySort()
{
    if (!m_sortField)
        return;
    std::sort(m_lines.begin(), m_lines.end(),
              [this](const DocumentLine &a, const DocumentLine &b) { return lineBefore(a, b); });
}

// Each header check warns and moves the caret to the failing field on refusal.
bool DocumentController::checkTanggal()
{
    if (checkPeriod(m_env.db, m_env.session.userName, m_header.tanggal))
        return true;
    m_env.messages.warning(QCoreApplication::translate("stok::documents::DocumentController",
                                                       "Periode Tidak Sesuai !"));
    m_focus = Focus::Tanggal;
    return false;
}

// Accepts an empty VAT marker, "I" or "+".
bool DocumentController::checkPPn()
{
    const QString &p = m_header.ppn;
    if (p.isEmpty() || p == u"I" || p == u"+")
        return true;
    m_env.messages.warning(QCoreApplication::translate("stok::documents::DocumentController",
                                                       "Silahkan Anda Pilih [I], [+], [ ] !"));
    m_focus = Focus::PPn;
    return false;
}

// Accepts T or K in either case.
bool DocumentController::checkTipe()
{
    const QString &t = m_header.tipe;
    if (t == u"T" || t == u"t" || t == u"K" || t == u"k")
        return true;
    m_env.messages.warning(QCoreApplication::translate("stok::documents::DocumentController",
                                                       "Silahkan Anda Pilih [T] atau [K] !"));
    m_focus = Focus::Tipe;
    return false;
}

// The base window has no linked document to check; SalesController overrides this.
bool DocumentController::checkLink()
{
    return true;
}

bool DocumentController::headerDated()
{
    if (m_header.tanggal.isValid())
        return true;
    m_env.messages.warning(invalidDateText());
    m_focus = Focus::Tanggal;
    return false;
}

// Sends the document's type code and every value listed in kHeaderSave to sp_SimpanHeader, with
// null texts turned into empty ones. An undated header is refused before any call.
void DocumentController::saveHeader()
{
    if (!headerDated())
        return;
    ProcedureArgs args(QStringLiteral("sp_SimpanHeader"));
    args.set(u"Dokumen", QString::fromLatin1(m_kind.typeCode));
    for (const Argument &a : kHeaderSave)
        args.set(QString::fromLatin1(a.param), sendable(headerValue(a.value)));
    m_env.db.call(args);
    // Reposting moves only the lines' stock columns, none the grid shows:
    // the totals follow the new discount and VAT from the lines held.
    summarize();
}

// Kinds without a partner always pass; others need a non-blank partner code.
bool DocumentController::partnerFilled()
{
    if (m_kind.partner == PartnerKind::None || !m_header.kodeCust.trimmed().isEmpty())
        return true;
    m_env.messages.warning(
        QCoreApplication::translate("stok::documents::DocumentController",
                                    "Form Master Tidak Lengkap, Silahkan Anda Periksa !"));
    return false;
}

bool DocumentController::enterGrid()
{
    // A header without its partner sends the window back to number entry and gives the number up.
    if (!partnerFilled()) {
        release();
        m_state = State::NumberEntry;
        m_focus = Focus::NoBukti;
        return false;
    }
    m_state = State::Grid;
    m_focus = Focus::Grid;
    return true;
}

// Only the grid returns to header entry; other states are left as they are.
void DocumentController::enterHeader()
{
    if (m_state == State::Grid)
        m_state = State::HeaderEntry;
}

// Returns the pending caret target and clears it in one step, so it is used once.
std::optional<DocumentController::Focus> DocumentController::takeCaretAfterCheck()
{
    return std::exchange(m_caretAfterCheck, std::nullopt);
}

void DocumentController::showHeader() const
{
    if (m_showHeader)
        m_showHeader();
}

// Order links test the sales-order number and Source links the linked document number. Empty and
// "-" both mean not linked.
bool DocumentController::isLinked() const
{
    if (m_kind.link == DocumentLink::Order)
        return !m_header.noSO.isEmpty() && m_header.noSO != u"-";
    // "-" names no source document.
    return m_kind.link == DocumentLink::Source && !m_header.linked.isEmpty() &&
           m_header.linked != u"-";
}

bool DocumentController::beginAdd()
{
    if (!partnerFilled())
        return false;
    m_state = State::LineAdding;
    // Linked lines start at the item code; unlinked lines start with choosing the goods kind.
    m_focus = isLinked() ? Focus::KodeBrg : Focus::JenisBrg;
    return true;
}

bool DocumentController::beginCorrect(int row)
{
    if (!partnerFilled())
        return false;
    if (m_lines.empty()) {
        m_env.messages.warning(QCoreApplication::translate("stok::documents::DocumentController",
                                                           "Tidak ada transaksi yang dikoreksi !"));
        m_focus = Focus::Grid;
        return false;
    }
    // The row is clamped to the grid. For example, row 10 with three lines opens index 2, and a
    // negative row opens index 0.
    m_current = std::clamp(row, 0, int(m_lines.size()) - 1);
    m_state = State::LineCorrecting;
    m_focus = Focus::Qnt;
    return true;
}

void DocumentController::closeLinePanel()
{
    m_state = State::Grid;
    m_focus = Focus::Grid;
}

// The base window has no linked document: every line is accepted, and there is no linked item or
// line to offer.
bool DocumentController::acceptLinkedLine(const DocumentLine &, bool)
{
    return true;
}

std::optional<LinkedItem> DocumentController::chooseLinkedItem(const QString &)
{
    return std::nullopt;
}

std::optional<DocumentLine> DocumentController::linkedLineOf(const QString &)
{
    return std::nullopt;
}

// The goods kind is the kind's own when it has one, otherwise the kind named by the line's text. A
// blank code or an unknown kind is false without a database query.
bool DocumentController::itemExists(const DocumentLine &line)
{
    if (line.kodeBrg.trimmed().isEmpty())
        return false;
    const std::optional<GoodsKind> goods =
        m_kind.goods ? m_kind.goods : tradeLineKind(line.jenisBrg);
    if (!goods)
        return false;
    return data::goodsExists(m_env.db, *goods, line.kodeBrg);
}

// A nullopt from writeLine means a check refused before any call: the panel stays open and false
// is returned. After a call, a correction closes the panel whether or not the procedure accepted,
// and an add returns the caret to the first field for the next line.
bool DocumentController::saveLine(const DocumentLine &line)
{
    if (m_state != State::LineAdding && m_state != State::LineCorrecting)
        return false;
    const bool correcting = m_state == State::LineCorrecting;
    const std::optional<bool> saved = writeLine(line, correcting);
    if (!saved)
        return false;
    if (correcting)
        closeLinePanel();
    else
        m_focus = isLinked() ? Focus::KodeBrg : Focus::JenisBrg;
    return *saved;
}

// Returns nullopt when a check before the call refuses, otherwise whether the procedure accepted
// the line. Either way the grid is brought up to date through lineWritten.
std::optional<bool> DocumentController::writeLine(const DocumentLine &line, bool correcting)
{
    if (!checkPeriod(m_env.db, m_env.session.userName, m_header.tanggal)) {
        m_env.messages.warning(QCoreApplication::translate("stok::documents::DocumentController",
                                                           "Tanggal Periode Tidak Sesuai !"));
        return std::nullopt;
    }
    if (isPeriodLocked(m_env.db, period())) {
        m_env.messages.warning(QCoreApplication::translate("stok::documents::DocumentController",
                                                           "Periode Sudah Di Kunci !"));
        m_focus = Focus::Qnt;
        return std::nullopt;
    }
    const bool linked = isLinked();
    // Where the clerk chooses the goods kind, a new unlinked line's item must
    // be of it; elsewhere the procedure judges the item.
    if (!correcting && !linked && !m_kind.goods) {
        if (!itemExists(line)) {
            m_env.messages.warning(QCoreApplication::translate(
                "stok::documents::DocumentController",
                "Kode barang tidak boleh kosong/Pastikan pilihan Jenis Barang Tepat !"));
            m_focus = Focus::KodeBrg;
            return std::nullopt;
        }
    } else if (line.kodeBrg.trimmed().isEmpty()) {
        m_env.messages.warning(QCoreApplication::translate("stok::documents::DocumentController",
                                                           "Kode barang tidak boleh kosong !"));
        m_focus = Focus::KodeBrg;
        return std::nullopt;
    }
    if (linked && !acceptLinkedLine(line, correcting))
        return std::nullopt;
    if (correcting) {
        // Only quantity and price change: the item and its place stay.
        const DocumentLine &stored = m_lines[size_t(m_current)];
        // m_current must point at the line being corrected, as set by beginCorrect or, for a scan,
        // by scan().
        DocumentLine changed = line;
        changed.urut = stored.urut;
        changed.kodeBrg = stored.kodeBrg;
        changed.jenisBrg = stored.jenisBrg;
        const bool saved = callLine(QStringLiteral("U"), changed);
        lineWritten(saved, changed.urut);
        return saved;
    }
    DocumentLine added = line;
    // A new line takes the next URUT from summarize(). After the read-back, summarize() moves the
    // counter past it.
    added.urut = m_lineCounter;
    const bool saved = callLine(QStringLiteral("I"), added);
    lineWritten(saved, added.urut);
    return saved;
}

// Returns nullopt when the item or the requested unit is not found. The list price column is built
// from the unit number; for example, unit 2 of a purchase reads HRGBELI_2.
std::optional<ItemProposal> DocumentController::proposeItem(GoodsKind goods, const QString &code,
                                                            bool browsed, const QString &unit)
{
    const RowSet row = data::goodsRow(m_env.db, goods, code);
    if (row.isEmpty())
        return std::nullopt;
    const GoodsKindInfo &g = goodsKind(goods);
    ItemProposal p;
    p.kodeBrg = row.text(0, QString::fromLatin1(g.code));
    p.namaBrg = row.text(0, QString::fromLatin1(g.name));
    p.jenisBrg = QString::fromLatin1(g.text);
    const std::optional<data::GoodsUnit> u = data::goodsUnit(row, goods, unit);
    if (!u)
        return std::nullopt;
    p.satuan = u->satuan;
    p.noSat = u->noSat;
    p.isi = u->isi;
    // The average price when there is one, else the unit's list price;
    // production and corrections take the sales price as it is.
    const bool purchase = m_kind.partner == PartnerKind::Supplier;
    const Fixed4 list =
        row.fixed(0, QStringLiteral("%1_%2").arg(purchase ? u"HRGBELI" : u"HRGJUAL").arg(p.noSat));
    // The average price is used for AverageOrList kinds always, and for ListOrBrowsedAverage kinds
    // only when the item was chosen by browsing.
    const bool averaged = m_kind.priceRule == PriceRule::AverageOrList ||
                          (m_kind.priceRule == PriceRule::ListOrBrowsedAverage && browsed);
    const Fixed4 average =
        averaged && row.hasColumn(u"HRGAVG") ? row.fixed(0, u"HRGAVG") : Fixed4();
    // The average is per base unit, so it is multiplied by the unit's content. For example, an
    // average of 1500 with ISI 12 proposes 18000. A zero or missing average falls back to the list
    // price.
    p.harga = average > Fixed4() ? average * p.isi : list;
    return p;
}

// A kind with fixed goods takes only those. Other kinds take every goods kind marked for trade
// lines.
bool DocumentController::takes(GoodsKind goods) const
{
    return m_kind.goods ? *m_kind.goods == goods : goodsKind(goods).onTradeLines;
}

std::optional<DocumentLine> DocumentController::scannedLine(const QString &code,
                                                            GoodsKind typedKind)
{
    if (code.isEmpty())
        return std::nullopt;
    const std::optional<data::ScannedCode> named = data::scannedCode(m_env.db, code, typedKind);
    // A code that names nothing, or goods this document does not take, yields no line.
    if (!named || !takes(named->goods))
        return std::nullopt;
    // A linked document's line of the item sets the unit and the price.
    if (isLinked())
        return linkedLineOf(named->item);
    const std::optional<ItemProposal> p =
        proposeItem(named->goods, named->item, false, named->unit);
    if (!p)
        return std::nullopt;
    DocumentLine l;
    l.kodeBrg = p->kodeBrg;
    l.namaBrg = p->namaBrg;
    l.jenisBrg = p->jenisBrg;
    l.satuan = p->satuan;
    l.noSat = p->noSat;
    l.isi = p->isi;
    l.harga = p->harga;
    return l;
}

// Refused outside line adding. A scanned item already in the grid, with the same goods kind, unit
// number and unit text compared without case, gets one more of that line; otherwise a new line
// with quantity 1 is written.
ScanOutcome DocumentController::scan(const QString &code, GoodsKind typedKind)
{
    if (m_state != State::LineAdding)
        return ScanOutcome::Refused;
    const std::optional<DocumentLine> scanned = scannedLine(code.trimmed(), typedKind);
    m_focus = Focus::KodeBrg;
    if (!scanned)
        return ScanOutcome::Unknown;
    const auto same = std::find_if(m_lines.begin(), m_lines.end(), [&](const DocumentLine &l) {
        return l.kodeBrg.compare(scanned->kodeBrg, Qt::CaseInsensitive) == 0 &&
               l.jenisBrg.compare(scanned->jenisBrg, Qt::CaseInsensitive) == 0 &&
               l.noSat == scanned->noSat &&
               l.satuan.compare(scanned->satuan, Qt::CaseInsensitive) == 0;
    });
    const bool increasing = same != m_lines.end();
    std::optional<bool> saved;
    if (!increasing) {
        DocumentLine added = *scanned;
        added.qnt = 1;
        saved = writeLine(added, false);
    } else {
        // One more of that line, as a correction of its quantity would.
        DocumentLine more = *same;
        more.qnt += Fixed4(1);
        // writeLine's correction path reads the stored line at m_current, so the index is set for
        // the call and reset after it.
        m_current = int(same - m_lines.begin());
        saved = writeLine(more, true);
        m_current = -1;
    }
    m_focus = Focus::KodeBrg;
    // Both a check refusal (nullopt) and a procedure refusal (false) count as Refused.
    if (!saved.value_or(false))
        return ScanOutcome::Refused;
    return increasing ? ScanOutcome::Increased : ScanOutcome::Added;
}

bool DocumentController::deleteLine(int row)
{
    if (!partnerFilled())
        return false;
    if (!checkPeriod(m_env.db, m_env.session.userName, m_header.tanggal)) {
        m_env.messages.warning(QCoreApplication::translate("stok::documents::DocumentController",
                                                           "Tanggal Periode Tidak Sesuai !"));
        return false;
    }
    if (isPeriodLocked(m_env.db, period())) {
        m_env.messages.warning(QCoreApplication::translate("stok::documents::DocumentController",
                                                           "Periode Sudah Di Kunci !"));
        m_focus = Focus::KodeBrg;
        return false;
    }
    if (m_lines.empty()) {
        m_env.messages.warning(
            QCoreApplication::translate("stok::documents::DocumentController", "Tabel Kosong"),
            QCoreApplication::translate("stok::documents::DocumentController", "Informasi"));
        return false;
    }
    // The row is clamped like beginCorrect's, and the line is copied before lineWritten removes it
    // from m_lines.
    const DocumentLine line = m_lines[size_t(std::clamp(row, 0, int(m_lines.size()) - 1))];
    if (!m_env.messages.ask(QCoreApplication::translate("stok::documents::DocumentController",
                                                        "Anda yakin NO %1 dan Nama %2 dihapus ?")
                                .arg(line.kodeBrg, line.namaBrg),
                            QStringLiteral("Hapus Data"), Messages::Icon::Stop))
        return false;
    // Passing deleted = true to lineWritten removes the line from the grid without reading it
    // back.
    const bool deleted = callLine(QStringLiteral("D"), line);
    lineWritten(deleted, line.urut, true);
    return deleted;
}

// Builds the line procedure's parameters from the kind's argument list and calls it with the
// choice "I", "U" or "D". Returns false after showing the refusal, or true once the procedure ran.
bool DocumentController::callLine(const QString &choice, const DocumentLine &line)
{
    ProcedureArgs args(QString::fromLatin1(m_kind.lineProcedure));
    for (const Argument &a : m_kind.arguments) {
        // FirstLine arguments are sent only while the counter is 1, that is, before the document
        // has any line.
        if (a.when == When::FirstLine && m_lineCounter != 1)
            continue;
        if (a.when == When::Insert && choice != u"I")
            continue;
        args.set(QString::fromLatin1(a.param), sendable(argument(a.value, choice, line)));
    }
    const auto refused = [this](const DatabaseError &e) {
        // Only the procedure's own refusal is the data's fault, and it says why.
        m_env.messages.error(e.isRefusal() ? refusalText(e.message()) : e.message());
        return false;
    };
    RowSet answer;
    try {
        answer = m_env.db.call(args);
    } catch (const DatabaseError &e) {
        // Only a Confirm error can be answered. The second call sends the same parameters plus
        // Konfirmasi = true, and any error from it ends the write.
        if (e.kind() != DatabaseError::Kind::Confirm)
            return refused(e);
        // The user may go past this refusal (an order over the credit limit):
        // asked, a yes sends the same call again, confirmed.
        if (!m_env.messages.ask(
                e.message() + u'\n' +
                    QCoreApplication::translate("stok::documents::DocumentController",
                                                "Lanjutkan ?"),
                QCoreApplication::translate("stok::documents::DocumentController", "Konfirmasi"),
                Messages::Icon::Warning))
            return false;
        try {
            answer = m_env.db.call(args.set(u"Konfirmasi", true));
        } catch (const DatabaseError &again) {
            return refused(again);
        }
    }
    // A saved line may come with warnings (a component taken below zero).
    if (answer.hasColumn(u"Peringatan")) {
        // Every returned row's warning is shown, one message per row.
        for (qsizetype i = 0; i < answer.size(); ++i)
            m_env.messages.warning(
                answer.text(i, u"Peringatan"),
                QCoreApplication::translate("stok::documents::DocumentController", "Informasi"));
    }
    return true;
}

// Line values come from `line`, the choice and the session. TglInput is the time of the call, and
// every other value is looked up in the header.
QVariant DocumentController::argument(Value value, const QString &choice,
                                      const DocumentLine &line) const
{
    switch (value) {
    case Value::Choice:
        return choice;
    case Value::LineCode:
        return QString::fromLatin1(m_kind.lineCode);
    case Value::NoBukti:
        return documentNumber();
    case Value::Urut:
        return line.urut;
    case Value::KodeBrg:
        return line.kodeBrg;
    case Value::JenisBrg:
        return line.jenisBrg;
    case Value::Qnt:
        return line.qnt.toVariant();
    case Value::QntOut:
        return line.qntOut.toVariant();
    case Value::Satuan:
        return line.satuan;
    case Value::NoSat:
        return line.noSat;
    case Value::Isi:
        return line.isi.toVariant();
    case Value::Harga:
        return line.harga.toVariant();
    case Value::DiscP:
        return line.discP.toVariant();
    case Value::DiscRp:
        return line.discRp.toVariant();
    case Value::Perkiraan:
        return line.perkiraan;
    case Value::HargaCustom:
        return line.hargaCustom;
    case Value::TglInput:
        return Clock::now();
    case Value::Pemakai:
        return m_env.session.userName;
    default:
        return headerValue(value);
    }
}

// Dates go through dateValue, so an unset date is sent as null. EmptyText and Zero are constants
// for parameters the kind fills with nothing.
QVariant DocumentController::headerValue(Value value) const
{
    const DocumentHeader &h = m_header;
    switch (value) {
    case Value::Tanggal:
        return dateValue(h.tanggal);
    case Value::NoSO:
        return h.noSO;
    case Value::Linked:
        return h.linked;
    case Value::KodeCust:
        return h.kodeCust;
    case Value::KodeGdg:
        return h.kodeGdg;
    case Value::Keterangan:
        return h.keterangan;
    case Value::NoFaktur:
        return h.noFaktur;
    case Value::KodeSls:
        return h.kodeSls;
    case Value::KodeController:
        return h.kodeController;
    case Value::NoSJLN:
        return h.noSJLN;
    case Value::TglTerima:
        return dateValue(h.tglTerima);
    case Value::TglFPJ:
        return dateValue(h.tglFPJ);
    case Value::NoSeri:
        return h.noSeri;
    case Value::BulanFPJ:
        return h.bulanFPJ;
    case Value::Valas:
        return h.valas;
    case Value::Kurs:
        return h.kurs.toVariant();
    case Value::PPn:
        return h.ppn;
    case Value::Tipe:
        return h.tipe;
    case Value::Hari:
        return h.hari;
    case Value::Diskon:
        return h.diskon.toVariant();
    case Value::EmptyText:
        return QStringLiteral("");
    case Value::Zero:
        return Fixed4().toVariant();
    case Value::NoBukti:
        return documentNumber();
    case Value::Pemakai:
        return m_env.session.userName;
    default:
        // Line values have no header column.
        return {};
    }
}

// Nothing is held in number entry. A document with lines first moves the numbering past the used
// number, then lets the subclass act on the header, then releases and clears.
void DocumentController::leave()
{
    if (m_state == State::NumberEntry)
        return;
    const QString used = m_number;
    const bool hasLines = !m_lines.empty();
    // The counters move past the numbers before they are let go, so no
    // window is offered them in between.
    if (hasLines) {
        const QString tipe = QString::fromLatin1(m_kind.typeCode);
        // The counter width is 7 only when the proposal came from this kind with the "*" VAT
        // marker, and 5 otherwise.
        const int width = m_numberKind == tipe && m_numberVat == u"*" ? kNumberWidth : 5;
        advanceNumber(m_env.db, m_env.session.workingMonth, m_env.session.workingYear, tipe, width,
                      used, QStringLiteral("*"));
    }
    // Called before clear(), because SalesController's hook reads the header's delivery note,
    // which clear() wipes.
    documentLeft(hasLines);
    release();
    clear();
}

// Gives up the document without moving any counter.
void DocumentController::abandon()
{
    if (m_state == State::NumberEntry)
        return;
    release();
    clear();
}

// The window may close only from number entry, after giving back what it holds; in any other state
// the close is refused.
bool DocumentController::requestClose()
{
    if (m_state != State::NumberEntry)
        return false;
    release();
    return true;
}

// Without a browser set, the call behaves like a cancelled browse.
std::optional<RowSet> DocumentController::browse(int kind, const QVariantList &params) const
{
    if (!m_browser)
        return std::nullopt;
    return m_browser(kind, params);
}

SalesController::SalesController(Env env, const DocumentKind &kind)
    : DocumentController(env, kind)
{}

// Copies the order's partner, payment and controller fields from its first row into the header.
void SalesController::takeOrder(const RowSet &order)
{
    DocumentHeader &h = header();
    h.noSO = order.text(0, u"NOBUKTI");
    h.kodeCust = order.text(0, u"KODECUST");
    h.namaPartner = order.text(0, u"NamaCust");
    h.alamatPartner = order.text(0, u"Alamat");
    h.tipe = order.text(0, u"TIPE");
    h.hari = int(order.integer(0, u"HARI"));
    h.diskon = order.fixed(0, u"DISC");
    h.ppn = order.text(0, u"PPN");
    h.valas = order.text(0, u"KODEVLS");
    h.kurs = order.fixed(0, u"KURS");
    h.kodeController = order.text(0, u"KodeController");
    h.namaController = order.text(0, u"NamaController");
}

bool SalesController::checkLink()
{
    DocumentHeader &h = header();
    const QString typed = h.noSO.trimmed();
    // A typed order number is accepted directly when it is an open order of this customer.
    // Otherwise the clerk browses, starting from the typed text.
    if (!typed.isEmpty()) {
        const RowSet found = data::openOrder(env().db, h.kodeCust, typed);
        if (!found.isEmpty()) {
            takeOrder(found);
            return true;
        }
    }
    setFocus(Focus::NoSO);
    const std::optional<RowSet> chosen = browse(303, {typed, h.kodeCust});
    if (!chosen)
        return false;
    // A browse returning no row, or a row without a number, is refused with a hint to type "-"; a
    // cancelled browse is refused silently.
    const QString number = chosen->isEmpty() ? QString() : chosen->text(0, u"NoBukti");
    if (number.isEmpty()) {
        env().messages.warning(QCoreApplication::translate("stok::documents::DocumentController",
                                                           "Tanpa PO ketik - !"));
        return false;
    }
    takeOrder(data::salesOrder(env().db, number));
    return true;
}

bool SalesController::acceptLinkedLine(const DocumentLine &line, bool correcting)
{
    ProcedureArgs args(QStringLiteral("sp_cekQntSO"));
    args.set(QStringLiteral("Nobukti"), header().noSO);
    args.set(QStringLiteral("KodeBrgJadi"), line.kodeBrg);
    const RowSet rs = env().db.call(args);
    // The procedure's first column of its first row is the quantity still open on the order, and
    // an empty answer counts as zero.
    Fixed4 remaining =
        rs.isEmpty() || rs.columns().isEmpty() ? Fixed4() : rs.fixed(0, rs.columns().front());
    // A corrected line gives back what it holds.
    if (correcting)
        remaining += correctedLine().qnt * correctedLine().isi;
    // For example, with 4 still open, correcting a line that holds 3 of content 1 allows up to 7.
    if (line.qnt <= remaining)
        return true;
    env().messages.warning(QCoreApplication::translate("stok::documents::DocumentController",
                                                       "Qnt Melebihi di SO ! \rMaksimum = %1 %2")
                               .arg(remaining.toString(), line.satuan));
    setFocus(Focus::Qnt);
    return false;
}

namespace {

// An open order line as a new sale line takes it: the item's average price
// when it has one, else the order's price.
LinkedItem orderItem(const RowSet &row)
{
    LinkedItem item{row.text(0, u"KODEBRGJADI"),
                    row.text(0, u"NamaBrgJadi"),
                    row.text(0, u"JENISBRG"),
                    row.text(0, u"SATUAN"),
                    {}};
    const Fixed4 average = row.fixed(0, u"hrgavg");
    // The item's average price is used when it is positive; otherwise the order line's price is
    // used.
    item.harga = average > Fixed4() ? average : row.fixed(0, u"HARGA");
    return item;
}

} // namespace

std::optional<LinkedItem> SalesController::chooseLinkedItem(const QString &typed)
{
    const QString code = typed.trimmed();
    const QString order = header().noSO;
    RowSet row;
    if (!code.isEmpty())
        row = data::openOrderLine(env().db, order, code);
    // A code not found on the order, or no code at all, opens the browse. A cancelled or empty
    // browse returns the caret to the item code.
    if (row.isEmpty()) {
        const std::optional<RowSet> chosen = browse(304, {code, order});
        if (!chosen || chosen->isEmpty()) {
            setFocus(Focus::KodeBrg);
            return std::nullopt;
        }
        row = *chosen;
    }
    return orderItem(row);
}

std::optional<DocumentLine> SalesController::linkedLineOf(const QString &code)
{
    const RowSet row = data::openOrderLine(env().db, header().noSO, code);
    if (row.isEmpty())
        return std::nullopt;
    const LinkedItem item = orderItem(row);
    DocumentLine l;
    l.kodeBrg = item.kodeBrg;
    l.namaBrg = item.namaBrg;
    l.jenisBrg = item.jenisBrg;
    l.satuan = item.satuan;
    // The quantity is left unset, so scan() sets it to 1.
    l.harga = item.harga;
    return l;
}

bool SalesController::checkTipe()
{
    if (!DocumentController::checkTipe())
        return false;
    DocumentHeader &h = header();
    // Only credit sales (K in either case) ask for the remaining credit limit as of the header
    // date, and they also propose the customer's credit days.
    if (h.tipe.compare(u"K", Qt::CaseInsensitive) != 0)
        return true;
    ProcedureArgs args(QStringLiteral("sp_GetSisaPlafond"));
    args.set(QStringLiteral("tanggal"), QVariant(h.tanggal.startOfDay()));
    args.set(QStringLiteral("kodecust"), h.kodeCust);
    const RowSet rs = env().db.call(args);
    h.sisaPlafond = rs.isEmpty() ? Fixed4() : rs.fixed(0, u"sisaplafond");
    proposeCreditDays();
    // Only a warning, once per customer of the sale: the caret goes back to
    // the payment type, and leaving it again goes on with the credit sale.
    if (h.sisaPlafond > Fixed4() || m_creditWarned == h.kodeCust)
        return true;
    m_creditWarned = h.kodeCust;
    showHeader();
    env().messages.warning(
        QStringLiteral("Plafond Piutang untuk Customer %1 sudah habis").arg(h.namaPartner));
    setFocus(Focus::Tipe);
    return false;
}

// The days are replaced only when the data layer returns a value; otherwise the typed days stay.
void SalesController::proposeCreditDays()
{
    DocumentHeader &h = header();
    if (const std::optional<int> days = data::creditDays(env().db, documentNumber(), h.kodeCust))
        h.hari = *days;
}

void SalesController::documentOpened()
{
    m_creditWarned.clear();
    // Each opening resets the credit warning, so each document warns once per customer. A new sale
    // reserves a delivery-note number at once.
    if (!isExisting())
        chooseDeliveryNote(true);
}

void SalesController::documentLeft(bool hadLines)
{
    const QString note = header().noSJLN;
    // The note's counter moves only when the document kept lines and a note was chosen. It is
    // passed the note's first four characters.
    if (hadLines && !note.isEmpty())
        advanceDeliveryNoteNumber(env(), note.left(4));
}

} // namespace stok::documents
