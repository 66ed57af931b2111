/*
 * Lets the user pick the column the printed goods list is sorted by. Only Preview accepts the
 * dialog, and afterwards column() returns the database column of the chosen entry.
 */
#include "master/printdialog.h"

#include "widgets/formkeys.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace stok::master {

namespace {

struct Order
{
    const char *caption;
    const char *column;
};

// Captions are translated when shown, under PrintDialog's context. Each column name travels as its
// entry's item data.
constexpr Order kOrders[] = {
    {QT_TRANSLATE_NOOP("stok::master::PrintDialog", "Kode Barang"), "KodeBrg"},
    {QT_TRANSLATE_NOOP("stok::master::PrintDialog", "Nama Barang"), "namaBrg"},
    {QT_TRANSLATE_NOOP("stok::master::PrintDialog", "Group"), "namagrp"},
    {QT_TRANSLATE_NOOP("stok::master::PrintDialog", "Sub Group"), "namasubgrp"},
    {QT_TRANSLATE_NOOP("stok::master::PrintDialog", "Harga Beli"), "hrgbeli_1"},
    {QT_TRANSLATE_NOOP("stok::master::PrintDialog", "Harga Jual"), "hrgjual_1"}};

} // namespace

PrintDialog::PrintDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFrPrintDialog"));
    setWindowTitle(tr("Print"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("Urutkan Berdasarkan"), this);
    m_order = new QComboBox(this);
    // Entries keep kOrders' order, so "Kode Barang" is selected at first.
    for (const Order &o : kOrders)
        m_order->addItem(tr(o.caption), QString::fromLatin1(o.column));
    label->setBuddy(m_order);
    layout->addWidget(label);
    layout->addWidget(m_order);
    auto *buttons = new QHBoxLayout;
    auto *preview = new QPushButton(tr("&Preview"), this);
    buttons->addStretch();
    buttons->addWidget(preview);
    layout->addLayout(buttons);
    // Preview is the only button. Closing the dialog any other way rejects it.
    connect(preview, &QPushButton::clicked, this, &QDialog::accept);
    enterMovesFocus(this);
    m_order->setFocus();
}

QString PrintDialog::column() const
{
    // Returns the chosen entry's stored column name, for example "hrgjual_1" for "Harga Jual".
    return m_order->currentData().toString();
}

} // namespace stok::master
