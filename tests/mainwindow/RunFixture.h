#pragma once
// The run tests' window, the programs they run, and what a run leaves to compare two runs by.

#include "test_run_window.h"

#include <QImage>
#include <QString>
#include <vector>

class Run : public RunWindow
{
protected:
    // A billet of diameter 20 and length 40, and feed moves that cut it.
    static inline const QString Turning = "[BILLET X20 Z40\r\n"
                                          "G00 X22 Z2\r\n"
                                          "G01 X16 Z0 F100\r\n"
                                          "G01 X16 Z-10\r\n"
                                          "G01 X20 Z-20\r\n"
                                          "G01 X26 Z5";

    static QString G73Program(const QString& pq)
    {
        return "[BILLET X40 Z60\r\n"
               "G00 X44 Z2\r\n"
               "G73 U3 W1 R3\r\n"
               "G73 " + pq + " U0.4 W0.1\r\n"
               "N30 G01 X20 Z0 F100\r\n"
               "N40 G01 X20 Z-20\r\n"
               "N50 G01 X30 Z-30\r\n"
               "N60 G01 X40 Z-40\r\n"
               "G01 X50 Z10";
    }

    struct Result
    {
        QImage picture;
        std::vector<qint16> radii;
    };

    Result Outcome()
    {
        Result r{window->graphics().SimDC().copy(), {}};
        for (const ProfileEntry& e : state.WorkPieceProfile)
            r.radii.push_back(e.Radius);
        return r;
    }

    // The rows that got the execution highlight, in the order the yields saw them.
    void TrackRows()
    {
        window->onYield = [this] {
            const int row = ExecutingRow();
            if (row >= 0 && (seenRows.empty() || seenRows.back() != row))
                seenRows.push_back(row);
        };
    }

    std::vector<int> seenRows;
};
