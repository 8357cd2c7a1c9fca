/*
 * Builds an frmMain over a RecordingStore, a SharedState and a GlobalVariables for the frame
 * tests. Start must run before a test touches window. TearDown closes the window while answering
 * No to any box that appears.
 */
#pragma once
// The main window shown on a store in memory, for the tests of its frame.

#include "TestSupport.h"

#include "mainwindow/frmMain.h"
#include "settings/GlobalVariables.h"
#include "shared/SharedState.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QToolBar>
#include <memory>
#include <vector>

class Frame : public ::testing::Test
{
protected:
    using W = RecordingStore::Write;

    void Start()
    {
        window = std::make_unique<frmMain>(state, settings, store);
        window->Form_Load();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The short wait lets pending layout and paint events run before a test looks at the
        // window.
        QTest::qWait(20);
    }

    void TearDown() override
    {
        if (window) {
            // The recorder lives only while close runs, so a prompt raised by closing is answered
            // No instead of waiting for a user.
            MessageBoxRecorder answer(platform::vbNo);
            window->close();
        }
    }

    std::vector<RecordingStore::Write> ViewWrites() const
    {
        std::vector<RecordingStore::Write> out;
        for (const auto& w : store.writes)
            if (w.section == "ViewOptions" || w.section == "Toolbar")
                out.push_back(w);
        return out;
    }

    // Lays the window out as if its inner area had this size.
    void SetInnerSize(int width, int height)
    {
        window->Client->resize(width, height);
        QCoreApplication::processEvents();
    }

    void Repaint()
    {
        window->Client->repaint();
        QCoreApplication::processEvents();
    }

    QWidget* ButtonWidget(const QString& key) { return window->Toolbar->widgetForAction(window->ToolbarButton(key)); }

    // These are declared before window, so window is destroyed first, while the store, state and
    // settings it was built with still exist.
    RecordingStore store;
    SharedState state;
    GlobalVariables settings;
    std::unique_ptr<frmMain> window;
};
