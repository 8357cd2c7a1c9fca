#pragma once
// Helpers of the test programs that link the widgets, on top of CoreTestSupport.h: a modal
// window answerer and the choice of the display platform.

#include "CoreTestSupport.h"
#include "platform/widgets/ModalWindow.h"

#include <QStringList>
#include <functional>

// While alive, answers every modal window: records its object name and returns at once (the
// window counts as closed without being shown), or hands it to `answer` when one is set.
// Outside a recorder, every test binary answers modal windows that way too, unrecorded.
class ModalRecorder
{
public:
    ModalRecorder();
    ~ModalRecorder();
    ModalRecorder(const ModalRecorder&) = delete;
    ModalRecorder& operator=(const ModalRecorder&) = delete;

    QStringList shown;
    std::function<void(QDialog&)> answer;

private:
    platform::ScopedHook<platform::ModalHandler> hook_;
};

// A test program whose tests need a real window system (GL surfaces) says so at namespace
// scope with `const bool usesDisplay = UseDisplayPlatform();`; it then runs on xcb when a
// display is set, and on the offscreen platform otherwise.
bool UseDisplayPlatform();
bool WantsDisplayPlatform();
