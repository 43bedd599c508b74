/*
 * Builds the four menu bars that the main window swaps between, and gives each menu, submenu and
 * action an objectName so other code can look it up by name through findAction instead of keeping
 * pointers. Small helpers create menus, plain items and checkable items; checkable items can join
 * a QActionGroup, whose default exclusive policy keeps one choice checked at a time. buildMenuBars
 * returns the bars in a MenuBars value, each parented to the owner widget. Some names, such as
 * mnuFile, mnuExit and mnuAbout, appear on more than one bar, so a lookup only makes sense within
 * one bar.
 */
#include "app/menus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace vemla {

namespace {

// Adds a top-level menu and gives both the QMenu and its menuAction the same name. findAction
// searches for QAction children only, so the menu entry itself is found through its menuAction.
QMenu* menu(QMenuBar* bar, const char* name, const QString& caption)
{
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    return m;
}

// The action returned by addAction has the menu as its parent, so a recursive findChildren on the
// bar still reaches it.
QAction* item(QMenu* m, const char* name, const QString& caption)
{
    QAction* a = m->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// A non-null group adds the action to an exclusive group, where checking it unchecks the group's
// other members. Without a group the item toggles on its own.
QAction* check(QMenu* m, const char* name, const QString& caption, QActionGroup* group = nullptr)
{
    QAction* a = item(m, name, caption);
    a->setCheckable(true);
    if (group)
        group->addAction(a);
    return a;
}

// The owner becomes the bar's Qt parent, so the bar is destroyed with the owner, not by MenuBars.
QMenuBar* newBar(QWidget* owner, const char* name)
{
    auto* bar = new QMenuBar(owner);
    bar->setObjectName(QString::fromLatin1(name));
    return bar;
}

// The scenario items at the top of a file menu: open, save, save as, the recent
// files and the title and description. The policy game's names carry "Pol".
void scenarioItems(QMenu* file, const char* prefix)
{
    // Builds each name as "mnu" + prefix + base without its first three characters. With prefix
    // "Pol", "mnuAvaaSkenaario" becomes "mnuPolAvaaSkenaario". With prefix "", the name is
    // unchanged. This keeps the policy bar's names apart from the forecast bar's.
    const auto name = [prefix](const char* base) {
        const QString p = QString::fromLatin1(prefix);
        QString n = QString::fromLatin1(base);
        return (QStringLiteral("mnu") + p + n.mid(3)).toLatin1();
    };
    // constData points into the temporary QByteArray the lambda returns; it stays valid only until
    // the end of this full expression, which is long enough for item to copy it.
    item(file, name("mnuAvaaSkenaario").constData(), QStringLiteral("Avaa skenaario..."))->setShortcut(QKeySequence::Open);
    item(file, name("mnuTallennaSkenaario").constData(), QStringLiteral("Tallenna skenaario"))->setShortcut(QKeySequence::Save);
    item(file, name("mnuTallennaNimella").constData(), QStringLiteral("Tallenna nimellä..."));
    // The recent-files submenu is created empty here and named on both the menu and its action, in
    // the same way the menu helper does it.
    QMenu* recent = file->addMenu(QStringLiteral("Viimeksi avatut"));
    recent->setObjectName(QString::fromLatin1(name("mnuViimeisimmat")));
    recent->menuAction()->setObjectName(QString::fromLatin1(name("mnuViimeisimmat")));
    item(file, name("mnuSkenaarioTiedot").constData(), QStringLiteral("Skenaarion otsikko ja kuvaus..."));
    file->addSeparator();
}

} // namespace

// Builds all four bars in one call. The checked defaults set here (easy level, the VVM
// environment, hints on, the basic preset, bar graph, one variable, minima axes, trend) are the
// state the menus show before any other code changes them.
MenuBars buildMenuBars(QWidget* owner)
{
    MenuBars b;

    // Model tab, course, history and equations.
    b.mmeVemla = newBar(owner, "mmeVemla");
    {
        QMenu* file = menu(b.mmeVemla, "mnuFile", QStringLiteral("&Tiedosto"));
        item(file, "mnuExit", QStringLiteral("&Loppu"));
        QMenu* help = menu(b.mmeVemla, "mnuHelp", QStringLiteral("&Ohje"));
        item(help, "mnuOrsomalli", QStringLiteral("&Orso malli"));
        item(help, "mnuRegressio", QStringLiteral("&Regressioyhtälöt"));
        item(help, "mnuAbout", QStringLiteral("T&ietoja"));
    }

    // Policy game.
    b.mmePolOrso = newBar(owner, "mmePolOrso");
    {
        QMenu* file = menu(b.mmePolOrso, "mnuTiedosto", QStringLiteral("&Tiedosto"));
        scenarioItems(file, "Pol");
        item(file, "mnuAlusta", QStringLiteral("Aloita alusta"));
        item(file, "mnuJatkaentisesta", QStringLiteral("&Jatka entisestä"));
        item(file, "mnuTalleta", QStringLiteral("T&alleta tulos"));
        file->addSeparator();
        // The exact-solution item has no group. The forecast bar has a second one, mnuForTarkka,
        // so code that changes one of them has to keep the pair in step.
        check(file, "mnuPolTarkka", QStringLiteral("Tarkka ratkaisu"));
        file->addSeparator();
        item(file, "mnuLopeta", QStringLiteral("Lopeta"));
        QMenu* level = menu(b.mmePolOrso, "mnuVaikeusaste", QStringLiteral("&Vaikeusaste"));
        auto* levels = new QActionGroup(level);
        check(level, "mnuHelppo", QStringLiteral("&Helppo"), levels)->setChecked(true);
        check(level, "mnuVaikea", QStringLiteral("V&aikea"), levels);
        QMenu* env = menu(b.mmePolOrso, "mnuYmparisto", QStringLiteral("&Ympäristö"));
        // These six environment items belong to one exclusive group, so exactly one stays checked,
        // starting with the VVM forecast.
        auto* envs = new QActionGroup(env);
        check(env, "mnuVVM", QStringLiteral("VV&M:n ennuste"), envs)->setChecked(true);
        check(env, "mnuNyky", QStringLiteral("&Nykyrealistinen"), envs);
        check(env, "mnuFipoTupo", QStringLiteral("&Finanssipolitiikka ja tupo"), envs);
        check(env, "mnuUlkomaa", QStringLiteral("&Ulkomaantalous"), envs);
        check(env, "mnuFipoKasvu", QStringLiteral("Finanssipolitiikka ja &kasvu"), envs);
        check(env, "mnuAnnanItse", QStringLiteral("&Annan itse"), envs);
        QMenu* views = menu(b.mmePolOrso, "mnuTiedot", QStringLiteral("&Lisätiedot"));
        // These five view items have no group, so any number of them can be shown at once.
        check(views, "mnuTavoitearvot", QStringLiteral("Tavoit&earvot"));
        check(views, "mnuAlituspainot", QStringLiteral("Alituspainot"));
        check(views, "mnuYlityspainot", QStringLiteral("Ylityspainot"));
        check(views, "mnuAlarajat", QStringLiteral("Alarajat"));
        check(views, "mnuYlarajat", QStringLiteral("Ylärajat"));
        views->addSeparator();
        item(views, "mnuOptimi", QStringLiteral("Näytä &optimi"));
        QMenu* screen = menu(b.mmePolOrso, "mnuNaytto", QStringLiteral("Näyttö"));
        // Both screen sizes are exclusive, but neither starts checked, so no size is marked until
        // one is chosen.
        auto* sizes = new QActionGroup(screen);
        check(screen, "mnu640x480", QStringLiteral("640x480"), sizes);
        check(screen, "mnu800x600", QStringLiteral("800x600"), sizes);
        QMenu* help = menu(b.mmePolOrso, "mnuOhje", QStringLiteral("&Ohje"));
        item(help, "mnuPolorsoOhje", QStringLiteral("PolOrso ohjeita"));
        item(help, "mnuORSO", QStringLiteral("ORSO malli"));
        check(help, "mnuHints", QStringLiteral("Vihjeet"))->setChecked(true);
        item(help, "mnuVersio", QStringLiteral("Versio"));
    }

    // Forecast workbench (also the accounts and history tabs).
    b.mmeForOrso = newBar(owner, "mmeForOrso");
    {
        QMenu* file = menu(b.mmeForOrso, "mnuForTiedosto", QStringLiteral("&Tiedosto"));
        // An empty prefix keeps the plain scenario names here; the policy bar uses the "Pol"
        // names.
        scenarioItems(file, "");
        item(file, "mnuTulosta", QStringLiteral("Tul&osta"));
        QAction* start = item(file, "mnuAlkuarvot", QStringLiteral("&Aloita alusta"));
        start->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
        item(file, "mnuHistoria", QStringLiteral("&Historia"));
        item(file, "mnuForVienti", QStringLiteral("&Vie taulukot CSV-tiedostoon..."));
        item(file, "mnuTiliVienti", QStringLiteral("Vie &tilinpito CSV-tiedostoon..."));
        file->addSeparator();
        check(file, "mnuForTarkka", QStringLiteral("Tarkka ratkaisu"));
        item(file, "mnuKertoimet", QStringLiteral("&Kertoimet"));
        item(file, "mnuTeoriatYhdessa", QStringLiteral("Teoriat &yhdessä"));
        item(file, "mnuViuhka", QStringLiteral("&Viuhkakaavio"));
        item(file, "mnuRaportti", QStringLiteral("&Raportti..."));
        file->addSeparator();
        item(file, "mnuForLopeta", QStringLiteral("&Lopeta"));
        QMenu* theory = menu(b.mmeForOrso, "mnuForTeoria", QStringLiteral("T&eoria"));
        auto* presets = new QActionGroup(theory);
        // ExclusiveOptional lets the user uncheck the checked preset by clicking it again, so the
        // theory menu can end up with no preset checked. A plain exclusive group would always keep
        // one checked.
        presets->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        check(theory, "mnuPerusvaihtoehto", QStringLiteral("Perus:221111"), presets)->setChecked(true);
        static const char* const names[] = {"mnuTeo1", "mnuTeo2", "mnuTeo3", "mnuTeo4", "mnuTeo5",
                                            "mnuTeo6", "mnuTeo7", "mnuTeo8", "mnuTeo9"};
        static const char* const captions[] = {"&1. 221211", "&2. 222211", "&3. 221221", "&4. 221121", "&5. 221214",
                                               "&6. 222111", "&7. 221224", "&8. 222221", "&9. 222214"};
        // The names and captions arrays are read in step: index 0 gives mnuTeo1 with caption "&1.
        // 221211", and index 8 gives mnuTeo9.
        for (int i = 0; i < 9; ++i)
            check(theory, names[i], QString::fromLatin1(captions[i]), presets);
        // This action sits directly on the bar with no menu, so choosing it triggers at once
        // instead of opening a list.
        QAction* corr = b.mmeForOrso->addAction(QStringLiteral("&Korjausparametrit"));
        corr->setObjectName(QStringLiteral("mnuKorjausparametrit"));
        QMenu* program = menu(b.mmeForOrso, "mnuForOhjelma", QStringLiteral("&Ohjelma"));
        item(program, "mnuFororsoohje", QStringLiteral("Fororso &ohje"));
        item(program, "mnuOrsomalli", QStringLiteral("&Orso malli"));
        item(program, "mnuForVersio", QStringLiteral("&Versio"));
    }

    // Trend graphics.
    b.mmeKurvo = newBar(owner, "mmeKurvo");
    {
        QMenu* file = menu(b.mmeKurvo, "mnuFile", QStringLiteral("&Tiedosto"));
        item(file, "mnuOpen", QStringLiteral("&Avaa"))->setShortcut(QKeySequence(Qt::Key_F2));
        item(file, "mnuOpenCsv", QStringLiteral("Avaa CSV..."));
        item(file, "mnuFormatted", QStringLiteral("Excel tulostus"));
        item(file, "mnuSavePng", QStringLiteral("Tallenna kuvio PNG-kuvana..."));
        item(file, "mnuSaveSvg", QStringLiteral("Tallenna kuvio SVG-kuvana..."));
        file->addSeparator();
        item(file, "mnuExit", QStringLiteral("&Loppu"));
        QMenu* type = menu(b.mmeKurvo, "mnuGraphType", QStringLiteral("Kuviotyyppi"));
        auto* types = new QActionGroup(type);
        check(type, "mnuHistogram", QStringLiteral("Pylväskuvio"), types)->setChecked(true);
        check(type, "mnuLine", QStringLiteral("Viivakuvio"), types);
        QMenu* cumu = type->addMenu(QStringLiteral("Kertymä"));
        cumu->setObjectName(QStringLiteral("mnuCumu"));
        cumu->menuAction()->setObjectName(QStringLiteral("mnuCumu"));
        // The submenu actions are made checkable and added to the graph-type group. This makes the
        // cumulative and share types exclusive with the bar, line and scatter types, even though
        // they open submenus.
        cumu->menuAction()->setCheckable(true);
        types->addAction(cumu->menuAction());
        QMenu* shares = type->addMenu(QStringLiteral("Jakauma"));
        shares->setObjectName(QStringLiteral("mnuShares"));
        shares->menuAction()->setObjectName(QStringLiteral("mnuShares"));
        shares->menuAction()->setCheckable(true);
        types->addAction(shares->menuAction());
        static const char* const cum[] = {"mnuCum2", "mnuCum3", "mnuCum4", "mnuCum5"};
        static const char* const sha[] = {"mnuSha2", "mnuSha3", "mnuSha4", "mnuSha5"};
        // Each pass fills both submenus with the same variable count: i = 0 gives mnuCum2 and
        // mnuSha2, both captioned "2 muuttujaa", and i = 3 gives the 5-variable items.
        for (int i = 0; i < 4; ++i) {
            item(cumu, cum[i], QString::number(i + 2) + QStringLiteral(" muuttujaa"));
            item(shares, sha[i], QString::number(i + 2) + QStringLiteral(" muuttujaa"));
        }
        check(type, "mnuScatter", QStringLiteral("Hajontakuvio"), types);
        type->addSeparator();
        // The variable-count and axis choices use groups of their own. They are independent of the
        // graph type and of each other, even though all of them share the same menu.
        auto* vars = new QActionGroup(type);
        check(type, "mnuLin1", QStringLiteral("Yksi muuttuja"), vars)->setChecked(true);
        check(type, "mnuLin2", QStringLiteral("Kaksi muuttujaa"), vars);
        type->addSeparator();
        auto* axes = new QActionGroup(type);
        check(type, "mnuOrigo", QStringLiteral("Origo"), axes);
        check(type, "mnuMinimit", QStringLiteral("Minimit"), axes)->setChecked(true);
        QMenu* transform = menu(b.mmeKurvo, "mnuMuunnos", QStringLiteral("Muunnokset"));
        check(transform, "mnuLogaritmi", QStringLiteral("Logaritmi"));
        check(transform, "mnuTulo", QStringLiteral("Tulo"));
        check(transform, "mnuOsamaara", QStringLiteral("Osamäärä"));
        check(transform, "mnuSumma", QStringLiteral("Summa"));
        check(transform, "mnuErotus", QStringLiteral("Erotus"));
        check(transform, "mnuDifferenssi", QStringLiteral("Differenssi"));
        QMenu* draw = menu(b.mmeKurvo, "mnuPiirra", QStringLiteral("Piirrä"));
        auto* draws = new QActionGroup(draw);
        check(draw, "mnuTrendi", QStringLiteral("Trendi"), draws)->setChecked(true);
        check(draw, "mnuSuoraOrigoon", QStringLiteral("Suora origoon"), draws);
        check(draw, "mnuJana", QStringLiteral("Jana (x1,y1--x2,y2)"), draws);
        // Like the correction-parameters action, the Kurvo help is a bare action on the bar.
        QAction* kurvo = b.mmeKurvo->addAction(QStringLiteral("&Kurvo-ohje"));
        kurvo->setObjectName(QStringLiteral("mnuKurvo"));
        QMenu* help = menu(b.mmeKurvo, "mnuHelp", QStringLiteral("&Ohje"));
        item(help, "mnuAbout", QStringLiteral("T&ietoja"));
    }
    return b;
}

// Returns nullptr for a null bar or when no action has that name. The search is recursive through
// menus and submenus, and if several actions share the name, the first one findChildren returns is
// used.
QAction* findAction(QMenuBar* bar, const QString& objectName)
{
    if (!bar)
        return nullptr;
    const auto actions = bar->findChildren<QAction*>(objectName);
    return actions.isEmpty() ? nullptr : actions.first();
}

} // namespace vemla
