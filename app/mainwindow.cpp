#include "app/mainwindow.h"

#include "core/helpers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vemla {

namespace {

struct TabInfo {
    const char* objectName;
    const char* caption;
};

constexpr TabInfo kTabs[] = {
    {"tsVemla", "Vemla"},         {"tsPolVemla", "PolVemla"}, {"tsForOrso", "ForVemla"},
    {"tsYhtalot", "Yhtälöt"},     {"tsTilinpito", "Tilinpito"}, {"tsTrendi", "Trendi"},
    {"tsKurssi", "Opastus"},      {"tsHistoria", "Historia"},
};

} // namespace

MainWindow::MainWindow(Session& session, QWidget* parent) : QMainWindow(parent), session_(session)
{
    setObjectName(QStringLiteral("fVemla"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    pgcVemla_ = new QTabWidget(central);
    pgcVemla_->setObjectName(QStringLiteral("pgcVemla"));
    for (const TabInfo& t : kTabs) {
        auto* page = new QWidget(pgcVemla_);
        page->setObjectName(QString::fromUtf8(t.objectName));
        pgcVemla_->addTab(page, QString::fromUtf8(t.caption));
    }
    buildModelTab(pgcVemla_->widget(0));
    buildForecastTab(pgcVemla_->widget(2));
    layout->addWidget(pgcVemla_);

    auto* buttons = new QHBoxLayout;
    auto* btnVemlaMalli = new QPushButton(QStringLiteral("VemlaMalli"), central);
    btnVemlaMalli->setObjectName(QStringLiteral("btnVemlaMalli"));
    auto* btnLoppu = new QPushButton(QStringLiteral("Loppu"), central);
    btnLoppu->setObjectName(QStringLiteral("btnLoppu"));
    btnLoppu->setToolTip(QStringLiteral("Ohjelman lopettaminen"));
    connect(btnLoppu, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(btnVemlaMalli);
    buttons->addStretch();
    buttons->addWidget(btnLoppu);
    layout->addLayout(buttons);
    setCentralWidget(central);
    setWindowTitle(QStringLiteral("Vemla - ") + session_.WorkDir);
    resize(1000, 720);
}

void MainWindow::buildModelTab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    modelLabel_ = new QLabel(page);
    modelLabel_->setObjectName(QStringLiteral("lblVemla"));
    modelLabel_->setWordWrap(true);
    layout->addWidget(modelLabel_);
    auto* rgrKieli = new QGroupBox(QStringLiteral("Kieli / Language"), page);
    rgrKieli->setObjectName(QStringLiteral("rgrKieli"));
    auto* kl = new QVBoxLayout(rgrKieli);
    auto* su = new QRadioButton(QStringLiteral("Suomi"), rgrKieli);
    auto* en = new QRadioButton(QStringLiteral("English"), rgrKieli);
    kl->addWidget(su);
    kl->addWidget(en);
    (session_.LangNo == 2 ? en : su)->setChecked(true);
    layout->addWidget(rgrKieli);
    layout->addStretch();
}

void MainWindow::buildForecastTab(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    forecastTable_ = new QTableWidget(page);
    forecastTable_->setObjectName(QStringLiteral("sgrForEndogenous"));
    forecastTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(forecastTable_);
}

void MainWindow::showSession()
{
    const ModelState& m = session_.model;
    modelLabel_->setText(QStringLiteral("<h2>Vemla</h2><p>Orso: ") + IntStr(NExo) + QStringLiteral(" + ")
                         + IntStr(NEndo) + QStringLiteral(" ; ForVemla: 5x4x3x2x2x3=720</p><p>")
                         + session_.WorkDir.toHtmlEscaped() + QStringLiteral("</p>"));
    forecastTable_->setColumnCount(5);
    forecastTable_->setRowCount(NEndo);
    forecastTable_->setHorizontalHeaderLabels({QString(), QString(), QString(), IntStr(m.calendarYear(m.NN2)),
                                               IntStr(m.calendarYear(m.NNF))});
    for (int k = 1; k <= NEndo; ++k) {
        const auto uk = static_cast<size_t>(k);
        const int r = k - 1;
        forecastTable_->setItem(r, 0, new QTableWidgetItem(m.ZHdg[uk].name));
        forecastTable_->setItem(r, 1, new QTableWidgetItem(m.ZHdg[uk].unit));
        forecastTable_->setItem(r, 2, new QTableWidgetItem(m.ZHdg[uk].mark));
        for (int c = 0; c < 2; ++c) {
            const auto y = static_cast<size_t>(m.NN2 + c);
            auto* item = new QTableWidgetItem(NumStr(8, 1, PctChange(m.YY[y - 1][uk], m.YY[y][uk])));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            forecastTable_->setItem(r, 3 + c, item);
        }
    }
    forecastTable_->resizeColumnsToContents();
}

} // namespace vemla
