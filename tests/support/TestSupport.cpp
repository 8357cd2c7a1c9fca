/*
 * Records modal windows by object name and hands each to answer when one is set, and holds the
 * flag that asks for a display platform.
 */
#include "TestSupport.h"

#include <QDialog>

ModalRecorder::ModalRecorder()
    : hook_(platform::SetModalHook, [this](QDialog& window) {
          shown << window.objectName();
          if (answer)
              answer(window);
      })
{
}

ModalRecorder::~ModalRecorder() = default;

namespace {
bool wantsDisplay = false; // set before main() by the programs that ask
} // namespace

bool UseDisplayPlatform()
{
    // Runs during static initialization, before main reads the flag.
    wantsDisplay = true;
    return true;
}

bool WantsDisplayPlatform()
{
    return wantsDisplay;
}
