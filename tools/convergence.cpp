// How the theory versions of a work directory's data converge.
//
// Usage: vemla-convergence DATADIR [--versions]
//
// Starts the model on DATADIR as the program does, then re-solves every theory
// version from the start-up state and reports:
//   - how many versions reach a sweep limit, in all and by the digit chosen for each
//     of the six switchable equations;
//   - the spectral radius of the sweep at the solution of the first forecast year,
//     as a histogram. The sweep is a fixed-point map of the year's 60 variables; the
//     largest modulus of its Jacobian's eigenvalues is the factor by which a
//     deviation shrinks per sweep near the solution. Above about 0.9 a version needs
//     more sweeps than the limits allow unless it starts very close to its solution;
//     at 1 or above it does not converge at all.
// With --versions every version gets a line: code, sweeps of the three solved years,
// spectral radius.
//
// A tool for whoever reshapes the bundled data: the data tests count the versions at
// the limit, this tells why they get there.

#include "core/helpers.h"
#include "core/messages.h"
#include "model/equations.h"
#include "model/session.h"
#include "model/setup.h"
#include "model/solver.h"

#include <Eigen/Dense>
#include <Eigen/Eigenvalues>
#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <complex>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

using namespace vemla;

namespace {

// Spectral radius of one sweep of year t at the row z, by central differences.
double sweepRadius(const ModelState& m, int t, const Row& z, QString* explain = nullptr)
{
    const auto ut = static_cast<size_t>(t);
    auto sweepAt = [&](const Row& p) {
        ModelArray Z = m.Z;
        Z[ut] = p;
        EvaluateEquationsWithAddFactors(t, m.Path, m.X, m.CPY, Z, p, m.YD, m.AFY);
        return Z[ut];
    };
    Eigen::MatrixXd J(NEndo, NEndo);
    for (int j = 1; j <= NEndo; ++j) {
        const auto uj = static_cast<size_t>(j);
        const double h = 1e-6 * std::max(1e-3, std::fabs(z[uj]));
        Row up = z, down = z;
        up[uj] += h;
        down[uj] -= h;
        const Row fu = sweepAt(up), fd = sweepAt(down);
        for (int i = 1; i <= NEndo; ++i)
            J(i - 1, j - 1) = (fu[static_cast<size_t>(i)] - fd[static_cast<size_t>(i)]) / (2.0 * h);
    }
    const Eigen::EigenSolver<Eigen::MatrixXd> es(J, explain != nullptr);
    double rho = 0.0;
    Eigen::Index top = 0;
    for (Eigen::Index i = 0; i < es.eigenvalues().size(); ++i)
        if (std::abs(es.eigenvalues()[i]) > rho) {
            rho = std::abs(es.eigenvalues()[i]);
            top = i;
        }
    if (explain) {
        // The slowest mode: its eigenvalue and the variables that carry it, each
        // as a relative change (the eigenvector scaled by the variable's level).
        const std::complex<double> lambda = es.eigenvalues()[top];
        std::vector<std::pair<double, int>> parts;
        for (int j = 1; j <= NEndo; ++j) {
            const double level = std::max(1e-3, std::fabs(z[static_cast<size_t>(j)]));
            parts.push_back({std::abs(es.eigenvectors()(j - 1, top)) / level, j});
        }
        std::sort(parts.rbegin(), parts.rend());
        QString text = QStringLiteral("eigenvalue %1%2%3i:").arg(lambda.real(), 0, 'f', 3).arg(lambda.imag() < 0 ? "" : "+").arg(lambda.imag(), 0, 'f', 3);
        for (size_t k = 0; k < 10; ++k)
            text += QStringLiteral(" %1 %2").arg(m.ZSym[static_cast<size_t>(parts[k].second)]).arg(parts[k].first / parts[0].first, 0, 'f', 2);
        if (std::getenv("VEMLA_CONV_SENS")) {
            // The links that make the slowest mode: each Jacobian entry's share of
            // the eigenvalue, J_ij w_i v_j / (w . v), with w the left eigenvector.
            const Eigen::EigenSolver<Eigen::MatrixXd> lt(J.transpose(), true);
            Eigen::Index best = 0;
            for (Eigen::Index i = 0; i < lt.eigenvalues().size(); ++i)
                if (std::abs(lt.eigenvalues()[i] - lambda) < std::abs(lt.eigenvalues()[best] - lambda))
                    best = i;
            const Eigen::VectorXcd v = es.eigenvectors().col(top), w = lt.eigenvectors().col(best);
            const std::complex<double> wv = (w.array() * v.array()).sum();
            std::vector<std::pair<double, std::pair<int, int>>> links;
            for (int i = 0; i < NEndo; ++i)
                for (int j = 0; j < NEndo; ++j)
                    if (J(i, j) != 0.0)
                        links.push_back({std::real(J(i, j) * w(i) * v(j) / wv), {i + 1, j + 1}});
            std::sort(links.begin(), links.end(), [](auto& a, auto& b) { return std::fabs(a.first) > std::fabs(b.first); });
            text += QStringLiteral("\n   links:");
            for (size_t k = 0; k < 16 && k < links.size(); ++k)
                text += QStringLiteral(" %1<-%2 %3 (J %4)").arg(m.ZSym[static_cast<size_t>(links[k].second.first)]).arg(m.ZSym[static_cast<size_t>(links[k].second.second)]).arg(links[k].first, 0, 'f', 3).arg(J(links[k].second.first - 1, links[k].second.second - 1), 0, 'g', 3);
        }
        *explain = text;
    }
    return rho;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: vemla-convergence DATADIR [--versions]\n");
        return 2;
    }
    const bool perVersion = argc > 2 && std::strcmp(argv[2], "--versions") == 0;
    StderrSink sink;
    Session s(sink);
    s.WorkDir = QString::fromLocal8Bit(argv[1]);
    if (!s.startModel())
        return 1;
    const ModelState start = s.model;
    const int year = start.NND + 1;

    int versions = 0, atLimit = 0, faults = 0;
    std::array<std::map<int, std::pair<int, int>>, NTheo + 1> byDigit{}; // digit -> (versions, at limit)
    std::map<int, std::pair<int, int>> byRadius;                         // radius in twentieths -> (versions, at limit)
    std::map<int, int> blocking;                                         // variable -> years at the limit it moves most in
    for (const QString& code : AllTheoryCodes(start)) {
        ModelState m = start;
        QString error;
        SetTheoryCode(m, code, &error);
        ++versions;
        if (!Resolve(m).ok()) {
            ++faults;
            std::printf("%s: floating-point fault\n", code.toLatin1().constData());
            continue;
        }
        bool limit = false;
        for (int i = m.NND; i <= m.NNF; ++i)
            limit = limit || m.IterCount[static_cast<size_t>(i)] >= 50;
        atLimit += limit ? 1 : 0;
        if (limit) {
            // Which variable keeps the version from passing the 1 % test: one more
            // sweep of each year at the limit, and the variable that moves most.
            for (int i = m.NND; i <= m.NNF; ++i) {
                const auto ui = static_cast<size_t>(i);
                if (m.IterCount[ui] < 50)
                    continue;
                ModelState n = m;
                PrepareYear(n, i);
                const Row before = n.Z[ui];
                EvaluateEquationsWithAddFactors(i, n.Path, n.X, n.CPY, n.Z, before, n.YD, n.AFY);
                int worst = 0;
                double most = 0.0;
                for (size_t j = 1; j <= NEndo; ++j) {
                    const double v = n.Z[ui][j];
                    if (std::fabs(v) <= 1e-10)
                        continue;
                    const double d = std::fabs(PctChange(before[j], v));
                    if (d > most && d != 999.0) {
                        most = d;
                        worst = static_cast<int>(j);
                    }
                }
                ++blocking[worst];
            }
        }
        for (int q = 1; q <= NTheo; ++q) {
            auto& cell = byDigit[static_cast<size_t>(q)][code[q - 1].digitValue()];
            ++cell.first;
            cell.second += limit ? 1 : 0;
        }
        // With VEMLA_CONV_MODES the one eigen-decomposition also names the slowest mode.
        QString why;
        const bool modes = perVersion && std::getenv("VEMLA_CONV_MODES");
        ModelState at = m;
        PrepareYear(at, year); // the year's corrections and add factors
        const double rho = sweepRadius(at, year, m.Z[static_cast<size_t>(year)], modes ? &why : nullptr);
        auto& bin = byRadius[std::min(24, static_cast<int>(rho * 20.0))];
        ++bin.first;
        bin.second += limit ? 1 : 0;
        if (perVersion) {
            std::printf("%s sweeps %d %d %d radius %.3f %s\n", code.toLatin1().constData(), m.IterCount[3],
                        m.IterCount[4], m.IterCount[5], rho, why.toLatin1().constData());
        }
    }

    std::printf("versions %d, at a sweep limit %d, with a fault %d\n", versions, atLimit, faults);
    std::printf("the variable that moves most in a year at the limit:");
    for (const auto& [j, n] : blocking)
        std::printf(" %s %d", start.ZSym[static_cast<size_t>(j)].toLatin1().constData(), n);
    std::printf("\n");
    std::printf("at the limit by theory digit (versions with the digit / at the limit):\n");
    for (int q = 1; q <= NTheo; ++q) {
        std::printf("  %-4s", start.ZSym[static_cast<size_t>(TheoEq[static_cast<size_t>(q)])].toLatin1().constData());
        for (const auto& [digit, cell] : byDigit[static_cast<size_t>(q)])
            std::printf("  %d: %3d/%3d", digit, cell.first, cell.second);
        std::printf("\n");
    }
    std::printf("spectral radius of the sweep in %d (versions / at the limit):\n", 2003 - start.NND + year);
    for (const auto& [bin, cell] : byRadius)
        std::printf("  %.2f-%s  %3d / %3d\n", bin / 20.0, bin >= 24 ? "    " : QByteArray::number((bin + 1) / 20.0, 'f', 2).constData(),
                    cell.first, cell.second);
    return 0;
}
