#pragma once
// Scenario files: the alternative as the user made it, kept in a file a teacher
// hands out or a student hands in. A scenario holds the assumptions changed from the
// data set's (by variable symbol and year, in the units the workbench shows), the
// theory code, the correction parameters that differ from the data set's, the
// solution setting (the sweeps' 1 % rule or the exact solution), a title and a
// description in Finnish and English, the program and the data set it was made on,
// and for the policy game its environment and mode.
//
// The file is a UTF-8 text of "key = value" lines in sections, so that a teacher can
// write one in any editor and every message can name its line:
//
//   # a comment (whole lines only)
//   [scenario]
//   format = 1
//   title = Julkisen kulutuksen lisäys          (title.en = ... for English)
//   description = one line of the description  (repeated lines are joined;
//   description.en = ...                        an empty value is an empty line)
//   program = Vemla V2.5.00
//   data = 2003 1a2b3c4d5e6f7a8b                (last data year and fingerprint)
//   theory = 221111
//   solution = sweeps | exact
//   corrections = data | off                    (off: every one 0 first)
//   [assumptions]
//   GCON 2004 = 2.5 %                           (growth over the year before, %)
//   GCON 2004 = 2.5 % level 5321.4099999999999  (the level it was saved from)
//   TAXR 2005 = 31.5                            (a level, in the variable's unit)
//   [corrections]
//   CCON 2004 = 0.5
//   [policy]
//   environment = 3
//   mode = easy | difficult
//
// A growth line's level, when given and agreeing with the growth on the data it is
// opened on, is used as it stands, so a scenario the program saved opens to the
// same numbers bit for bit; a teacher who edits the growth edits only the growth.

#include "model/session.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace vemla {

inline constexpr int ScenarioFormat = 1;
// The file name suffix of scenario files.
inline constexpr char ScenarioSuffix[] = "vsc";

// The text of the language asked for, else the other one (Finnish [0], English [1]).
QString InLanguage(const std::array<QString, 2>& texts, bool english);

struct ScenarioAssumption {
    QString sym;
    int year = 0;        // calendar year
    double value = 0;    // as the workbench shows it
    bool growth = false; // value is the growth over the year before, in per cent
    std::optional<double> level;
    int line = 0;        // line of the file (0: not from a file)
    // The level the line stands for where it carries one (every line the program
    // writes): a growth line's saved level, a level line's value.
    double savedLevel() const { return growth && level ? *level : value; }
};

struct ScenarioCorrection {
    QString sym;
    int year = 0;
    double value = 0;
    int line = 0;
};

struct Scenario {
    std::array<QString, 2> title, description; // Finnish [0], English [1]
    QString program;
    QString dataSet;
    int dataSetLine = 0;
    QString theory;
    int theoryLine = 0;
    bool exact = false;
    bool correctionsOff = false;
    std::vector<ScenarioAssumption> assumptions;
    std::vector<ScenarioCorrection> corrections;
    int environment = 0; // the policy game's environment 1..6; 0 none
    int environmentLine = 0;
    bool easy = true;

    // The title in the language asked for, else the other one.
    QString titleIn(bool english) const;
    QString descriptionIn(bool english) const;
    // What the two scenarios make of the model (the file's lines, program and data
    // set aside, and whether a row is shown as a growth or a level): equal
    // scenarios solve to the same numbers.
    bool sameContent(const Scenario& other) const;
};

// The data set a scenario is made on: the last data year and a fingerprint of the
// series file and the assumption file of the work directory. Empty when they
// cannot be read.
QString DataSetFingerprint(const Session& session);

// The scenario of the session's alternative: the changes from the data set's
// assumptions and corrections, with the title and description of the session's
// scenario; the policy game's environment and mode when environment > 0. The data
// set's fingerprint reads two files: a caller that only compares content may leave
// it out.
Scenario ScenarioOfSession(const Session& session, int environment = 0, bool easy = true, bool withDataSet = true);

// The text of a scenario file.
QStringList ScenarioFileLines(const Scenario& scenario);

// Reads a scenario from its lines; a line that is not of the format refuses the
// whole file: std::nullopt with "file, line n: why" in *error (in the sink's
// language).
std::optional<Scenario> ParseScenario(const QStringList& lines, const QString& fileName, const MessageSink& sink,
                                      QString* error);
// The same from a file (a file that cannot be read is an error too).
std::optional<Scenario> ReadScenarioFile(const QString& path, const MessageSink& sink, QString* error);
// Writes a scenario whole or not at all.
bool WriteScenarioFile(const QString& path, const Scenario& scenario, QString* error);

// What of a scenario the session cannot take, one text per item, each naming the
// file, the line and the variable: a variable the data do not have, a year that is
// not a forecast year, a value the variable cannot take, a theory code of the wrong
// digits, a data set other than the session's. The items named are left out when the
// scenario is applied.
QStringList ScenarioProblems(const Session& session, const Scenario& scenario, const QString& fileName);

// Applies a scenario to the session's model run and solves it: the basic forecast
// anew from the data set (ModelRun::basicFromDataSet), then the theories, the
// corrections and the assumptions (the items ScenarioProblems names left out), then
// the solve under the scenario's setting. The listeners hear of it once. The
// scenario's title and description become the session's. False, with
// the message in *error, when the data set or the scenario cannot be solved.
// `afterBasic`, when given, runs once the basic forecast is made (the policy game
// loads its environment there).
bool ApplyScenario(Session& session, const Scenario& scenario, QString* error,
                   const std::function<void()>& afterBasic = {});

// The scenario the alternative belongs to, for the report and the printout: its
// title (else its file name) after the text "Skenaario"/"Scenario", and its
// description, as HTML; empty when the alternative has neither title nor file.
QString ScenarioHeadingHtml(const Session& session);

} // namespace vemla
