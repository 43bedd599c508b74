// The policy game's pictures and panel on Qt's offscreen platform.
#include "core/messages.h"
#include "core/helpers.h"
#include "policy/panel.h"
#include "policy/pictures.h"

#include <QLabel>
#include <QPushButton>
#include <QGroupBox>
#include <QLabel>
#include <QtTest>
#include <cmath>

using namespace vemla;

class TestPolicyPanel : public QObject {
    Q_OBJECT

    struct Fixture {
        // Members are built in declaration order: the sink, then the session that takes it, then
        // the game that takes the session.
        RecordingSink sink;
        Session session{sink};
        PolicyGame game{session};
        Fixture()
        {
            // Uses the bundled data directly rather than a temporary copy, then starts a game with
            // PolOrsoMain.
            session.WorkDir = QStringLiteral(VEMLA_DATA_DIR);
            session.texts.load(session.textFile());
            session.startModel();
            game.PolOrsoMain();
        }
        // Every target of both years set to the given ratio of its target value.
        void setRatio(double ratio)
        {
            for (int y = 1; y <= 2; ++y)
                for (int t = 1; t <= game.env.nEnSc; ++t) {
                    // Targets follow the instruments in S and T, so target t sits in row nExSc +
                    // t; ratio 1 puts each exactly on target and 0 sets each to zero.
                    const auto i = static_cast<size_t>(game.env.nExSc + t);
                    game.S[static_cast<size_t>(y)][i] = ratio * game.env.T[static_cast<size_t>(y)][i];
                }
        }
    };

    static int blackPixels(const QImage& img)
    {
        // Counts only pixels that are exactly opaque black.
        int n = 0;
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (img.pixelColor(x, y) == QColor(Qt::black))
                    ++n;
        return n;
    }

private Q_SLOTS:
    void diamondsAreCleanOnTargetAndBlackAtZero()
    {
        Fixture f;
        f.setRatio(1.0);
        const QImage clean = paintDiamonds(f.game, QSize(531, 341), 14, 2005);
        QCOMPARE(clean.size(), QSize(531, 341));
        // Only the year and try texts are black.
        const int textOnly = blackPixels(clean);
        f.setRatio(0.0);
        const QImage black = paintDiamonds(f.game, QSize(531, 341), 14, 2005);
        // The centre of the left diamond of year 1 (target 1) is black when the model gives 0.
        const int half = 531 / 2, g = half / 10, dw = (half - 2 * g) / 2, dh = (341 - 2 * g) / 2;
        const int cx1 = g + dw, cy = g + dh, hw = dw / 2;
        QCOMPARE(black.pixelColor(cx1 - dw + hw, cy), QColor(Qt::black));
        // At ratio 1 the same point has the first target's colour.
        QCOMPARE(clean.pixelColor(cx1 - dw + hw, cy), TargetColour(1));
        // Filling the target diamonds must add over 4000 black pixels to those of the text.
        QVERIFY(blackPixels(black) > textOnly + 4 * 1000);
        // A target value of 0 draws its diamond black instead of dividing by zero.
        f.setRatio(1.0);
        f.game.env.T[1][static_cast<size_t>(f.game.env.nExSc + 1)] = 0.0;
        // Only the size is compared: painting finishes at the smaller size with a zero target.
        const QImage zero = paintDiamonds(f.game, QSize(265, 185), 10, 2005);
        QCOMPARE(zero.size(), QSize(265, 185));
    }

    void panelShowsTheGameInBothCopies()
    {
        Fixture f;
        // Main and Course are two views of one game, 531 by 341 and 265 by 185.
        PolicyPanel main(f.game, PolicyCopy::Main);
        PolicyPanel course(f.game, PolicyCopy::Course);
        // Main's changed signal refreshes both copies, so a click in main must show in course.
        QObject::connect(&main, &PolicyPanel::changed, &course, &PolicyPanel::refresh);
        QObject::connect(&main, &PolicyPanel::changed, &main, &PolicyPanel::refresh);
        main.refresh();
        course.refresh();
        QCOMPARE(main.diamonds().size(), QSize(531, 341));
        QCOMPARE(course.diamonds().size(), QSize(265, 185));
        auto* caption = main.findChild<QLabel*>(QStringLiteral("lbXn01"));
        QVERIFY(caption);
        QVERIFY(!caption->text().isEmpty());
        // The course copy's widgets carry the suffix Ku.
        QVERIFY(course.findChild<QLabel*>(QStringLiteral("lbXn01Ku")));
        QVERIFY(course.findChild<QLabel*>(QStringLiteral("lblcKu")));
        // A row beyond the environment's instruments stays blank.
        if (f.game.env.nExSc < 10)
            QVERIFY(main.findChild<QLabel*>(QStringLiteral("lbXn10"))->text().isEmpty());
        // Clicking the first caption selects instrument 1; plus and then the try button run one
        // try.
        QTest::mouseClick(caption, Qt::LeftButton);
        QCOMPARE(f.game.SelVa, 1);
        auto* tryButton = main.findChild<QPushButton*>(QStringLiteral("btnPolVemla"));
        QVERIFY(tryButton->isEnabled());
        QTest::mouseClick(main.findChild<QPushButton*>(QStringLiteral("btnPolPlus")), Qt::LeftButton);
        QTest::mouseClick(tryButton, Qt::LeftButton);
        QCOMPARE(f.session.model.TryNo, 1);
        // Course's loss label matches the game only through the changed signal connected above.
        QCOMPARE(course.findChild<QLabel*>(QStringLiteral("lblLosSKu"))->text(), f.game.lblLosS());
        QCOMPARE(main.findChild<QLabel*>(QStringLiteral("lblMinS"))->text(), f.game.lblMinS());
    }

    void instrumentRowsAreNamedByTheirVariables()
    {
        Fixture f;
        PolicyPanel panel(f.game, PolicyCopy::Main);
        const ModelState& m = f.session.model;
        for (int e : {2, 4, 5}) {
            QVERIFY(f.game.LoadNewPolEnvironment(e));
            panel.refresh();
            for (int k = 1; k <= f.game.env.nExSc; ++k) {
                // Names are zero-padded to two digits, so k = 1 looks up lbXn01.
                const QString caption = panel.findChild<QLabel*>(QStringLiteral("lbXn%1").arg(k, 2, 10, QChar(u'0')))->text();
                // Each caption is the trimmed heading of the model variable that the row stands
                // for, never a button word.
                QCOMPARE(caption, m.XHdg[static_cast<size_t>(f.game.env.VaIdx[static_cast<size_t>(k)])].name.trimmed());
                QVERIFY(caption != QStringLiteral("Avaa") && !caption.contains(QStringLiteral("Jatka")));
            }
        }
        // Own targets after environment 5: the captions stay environment 5's, a chosen
        // target titles the editor, is aqua and shows its values as the basic values.
        f.game.iEnv = 6;
        f.game.selectTarget(2);
        // Refreshed by hand, as changed is not connected in this test.
        panel.refresh();
        QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("lbXn01"))->text(),
                 m.XHdg[static_cast<size_t>(f.game.env.VaIdx[1])].name.trimmed());
        QCOMPARE(panel.findChild<QGroupBox*>(QStringLiteral("grbMuuttuja"))->title(), f.session.texts.GetBlurb(69));
        QVERIFY(!panel.findChild<QLabel*>(QStringLiteral("lblXy1"))->text().trimmed().isEmpty());
        QVERIFY(panel.findChild<QLabel*>(QStringLiteral("lblTQP1"))->styleSheet().contains(QStringLiteral("#00ffff")));
    }

    void weightAndBoundViewsAndTheWayBack()
    {
        Fixture f;
        PolicyPanel panel(f.game, PolicyCopy::Main);
        auto* heading = panel.findChild<QLabel*>(QStringLiteral("lblTavoite"));
        auto* environment = panel.findChild<QLabel*>(QStringLiteral("lblEnvironment"));
        struct Case {
            int view, text;
            bool heading;
        };
        // Views 2 and 3 put their text in the heading too; the others keep the heading of blurb
        // 200.
        for (const Case& c : {Case{1, 203, false}, Case{2, 24, true}, Case{3, 272, true}, Case{4, 23, false}, Case{5, 273, false}}) {
            f.game.view = c.view;
            panel.refresh();
            // The environment label shows the view's text with its '&' removed.
            QCOMPARE(environment->text(), f.session.texts.GetBlurb(c.text).remove(u'&'));
            QVERIFY(environment->styleSheet().contains(QStringLiteral("background-color")));
            QCOMPARE(heading->text(), f.session.texts.GetBlurb(c.heading ? c.text : 200));
        }
        // A view shows and edits what it names: "+" in the undershoot weights' view
        // raises the weight shown, not the game value; the editor shows the weight.
        f.game.selectInstrument(1);
        f.game.setView(2);
        // View 2 edits year 1's undershoot weight of instrument 1, W[1][1][2], by Step and leaves
        // S alone.
        const double value = f.game.S[1][1], weight = f.game.env.W[1][1][2];
        f.game.plusMinus(+1);
        QCOMPARE(f.game.S[1][1], value);
        QCOMPARE(f.game.env.W[1][1][2], weight + f.game.Step);
        QCOMPARE(f.game.FstText.trimmed().toDouble(), weight + f.game.Step);
        panel.refresh();
        // lbX011 shows the weight with one decimal in a field of 5.
        QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("lbX011"))->text(), FixFmt(5, 1, weight + f.game.Step));
        // A weight never goes below 0.
        for (int i = 0; i < 50; ++i)
            f.game.plusMinus(-1);
        QCOMPARE(f.game.env.W[1][1][2], 0.0);
        // Connected only now, so the heading click below refreshes the panel.
        connect(&panel, &PolicyPanel::changed, &panel, &PolicyPanel::refresh);
        QTest::mouseClick(heading, Qt::LeftButton);
        QCOMPARE(f.game.view, 0);
        // Back in view 0 the editor shows the game value again, rounded to two decimals.
        QCOMPARE(f.game.FstText.trimmed().toDouble(), std::round(value * 100) / 100);
        QCOMPARE(heading->text(), f.session.texts.GetBlurb(200));
        QCOMPARE(environment->text(), f.game.environmentCaption(f.game.iEnv));
    }

    void keysChooseStepAndTry()
    {
        Fixture f;
        PolicyPanel panel(f.game, PolicyCopy::Main);
        connect(&panel, &PolicyPanel::changed, &panel, &PolicyPanel::refresh);
        // Shown and focused so that the key clicks reach the panel.
        panel.show();
        panel.setFocus();
        f.game.selectInstrument(1);
        // Down moves the selection to instrument 2, and plus then changes its year-1 value.
        QTest::keyClick(&panel, Qt::Key_Down);
        QCOMPARE(f.game.SelVa, 2);
        const double before = f.game.S[1][2];
        QTest::keyClick(&panel, Qt::Key_Plus);
        QVERIFY(f.game.S[1][2] != before);
        const int tries = f.session.model.TryNo;
        QTest::keyClick(&panel, Qt::Key_Return);
        QCOMPARE(f.session.model.TryNo, tries + 1);
        QTest::keyClick(&panel, Qt::Key_Up);
        QCOMPARE(f.game.SelVa, 1);
    }
};

// QTEST_MAIN supplies main and runs each private slot as a test; the generated moc file is
// included below because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestPolicyPanel)
#include "test_panel.moc"
