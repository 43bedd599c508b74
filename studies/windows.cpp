/*
 * Two dialogs over the widget-free studies logic. In StudiesWindow the viewer holds the whole page
 * state (ConceptNo, OpiPage, OpiPages); each button changes that state through the viewer and then
 * calls ShowPage, which redraws the picture and the count label from it. The constructor shows no
 * page, so openConcept or a button click must come before anything appears. ModelListingWindow
 * shows one of two listing files read-only, and its swap button flips between them with 3 -
 * ListMode. Read failures in both go to the MessageSink, not to an exception.
 */
#include "studies/windows.h"

#include "core/messages.h"
#include "core/textio.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vemla {

StudiesWindow::StudiesWindow(const QString& workDir, const QString& lang, int langNo, MessageSink& sink, QWidget* parent)
    : QDialog(parent), viewer_(workDir, lang, langNo), sink_(sink), english_(lang == QStringLiteral("EN"))
{
    setObjectName(QStringLiteral("frmOpinnot"));
    setWindowTitle(english_ ? QStringLiteral("Studies") : QStringLiteral("Opinnot"));
    // The picture area is 1010 x 761 where the screen has room, smaller (same shape)
    // where it has not, so the window fits a 1024 x 768 screen.
    QSize area(1010, 761);
    // Without a primary screen the full 1010 x 761 area is kept. Example: 1024 x 738 available
    // gives room 1008 x 648; height limits, so the area becomes about 860 x 648.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize room = screen->availableSize() - QSize(16, 90);
        if (room.width() < area.width() || room.height() < area.height())
            area.scale(room, Qt::KeepAspectRatio);
    }
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("imgOpinnot"));
    picture_->setFixedSize(area);
    picture_->setAlignment(Qt::AlignCenter);
    QFont big = font();
    big.setPixelSize(16);
    big.setBold(true);
    auto* buttons = new QHBoxLayout;
    // Every button runs its viewer action and then ShowPage, so the picture and label follow each
    // click without the actions knowing about widgets.
    auto add = [&](const char* name, const QString& caption, const char* hint, auto f) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(big);
        b->setToolTip(QString::fromUtf8(hint));
        connect(b, &QPushButton::clicked, this, [this, f] {
            f();
            ShowPage();
        });
        buttons->addWidget(b);
        return b;
    };
    // The concept button moves to the next concept and wraps from the last one back to concept 1.
    add("btnOpiKasite", QStringLiteral("<") + ConceptButtonCaption(langNo) + u'>', english_ ? "Next" : "Seuraava",
        [this] { viewer_.btnOpiKasite(); });
    add("btnOpiBeg", QStringLiteral("|<"), english_ ? "To the start" : "Tiedoston alkuun", [this] { viewer_.btnOpiBeg(); });
    add("btnYhtLft", QStringLiteral("<"), english_ ? "Previous" : "Edellinen", [this] { viewer_.btnYhtLft(); });
    add("btnYhtRgt", QStringLiteral(">"), english_ ? "Next" : "Seuraava", [this] { viewer_.btnYhtRgt(); });
    add("btnYhtEnd", QStringLiteral(">|"), english_ ? "To the end" : "Tiedoston loppuun", [this] { viewer_.btnYhtEnd(); });
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("lblOpiCount"));
    label_->setFont(big);
    buttons->addWidget(label_, 1);
    auto* ret = new QPushButton(english_ ? QStringLiteral("Back") : QStringLiteral("Paluu"), this);
    ret->setObjectName(QStringLiteral("btnOpiReturn"));
    ret->setFont(big);
    connect(ret, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ret);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture_);
    layout->addLayout(buttons);
}

void StudiesWindow::openConcept(int conceptNo)
{
    viewer_.open(conceptNo);
    ShowPage();
}

void StudiesWindow::ShowPage()
{
    // The label is set first so that it is current even on the early returns below.
    label_->setText(viewer_.pageLabel());
    // The viewer reports zero pages when the concept has no picture files. The old pixmap is
    // cleared because a QLabel shows either a pixmap or text.
    if (viewer_.OpiPages == 0) {
        // A concept without pictures says so instead of showing a broken page.
        picture_->setPixmap(QPixmap());
        picture_->setText((english_ ? QStringLiteral("No pictures for ") : QStringLiteral("Ei kuvia aiheesta "))
                          + ConceptName(english_ ? 2 : 1, viewer_.ConceptNo));
        return;
    }
    const QString file = viewer_.pictureFile(viewer_.OpiPage);
    QImageReader reader(file);
    // Honours the orientation stored in the image file, so rotated photos appear upright.
    reader.setAutoTransform(true);
    const QImage img = reader.read();
    // An unreadable picture leaves the previous page's pixmap in place and only reports the file
    // and the reader's reason.
    if (img.isNull()) {
        sink_.message(file + QStringLiteral(": ") + reader.errorString());
        return;
    }
    picture_->setText(QString());
    // The image is scaled to the fixed label size, keeping its shape, so the window never grows.
    picture_->setPixmap(QPixmap::fromImage(img.scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    // A picture missing in the user's language is said, not passed over.
    if (viewer_.shownInFinnish(viewer_.OpiPage))
        label_->setText(viewer_.pageLabel() + QStringLiteral("  (the English picture is missing: the Finnish one is shown)"));
}

ModelListingWindow::ModelListingWindow(const QString& workDir, const QString& lang, MessageSink& sink, QWidget* parent)
    : QDialog(parent), workDir_(workDir), lang_(lang), sink_(sink)
{
    setObjectName(QStringLiteral("frmModel"));
    setWindowTitle(QStringLiteral("Model"));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Memo1"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPixelSize(14);
    text_->setFont(mono);
    auto* swap = new QPushButton(QStringLiteral("<>"), this);
    swap->setObjectName(QStringLiteral("btnRegMod"));
    swap->setToolTip(QStringLiteral("Vaihtonäppäin: Malli<>Regressio"));
    // 3 - ListMode toggles 2 (model) and 1 (regression).
    connect(swap, &QPushButton::clicked, this, [this] { showListing(3 - ListMode); });
    auto* ret = new QPushButton(QStringLiteral("Return"), this);
    ret->setObjectName(QStringLiteral("btnModelReturn"));
    connect(ret, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(swap);
    buttons->addStretch(1);
    buttons->addWidget(ret);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    resize(862, 606);
}

void ModelListingWindow::showListing(int listMode)
{
    const QString file = ListingFile(workDir_, lang_, listMode);
    const auto lines = readTextLines(file);
    // On a read failure the shown text, the title and ListMode stay as they were.
    if (!lines) {
        sink_.message(file + sink_.cannotRead());
        return;
    }
    // ListMode changes only after a successful read, so the next swap is relative to the listing
    // actually shown.
    ListMode = listMode;
    text_->setPlainText(lines->join(u'\n'));
    setWindowTitle(QStringLiteral("Model - ") + QFileInfo(file).fileName());
}

} // namespace vemla
