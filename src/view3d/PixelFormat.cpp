/*
 * Decides whether the 3D window can get the GL surface it asks for. ChoosePixelFormat runs the
 * installed check if there is one. Otherwise it runs a real probe that makes a throwaway context
 * and rejects GLES, core profiles, and too few colour or depth bits. SetPixelFormatHook swaps the
 * check held in one function-local static.
 */
#include "view3d/PixelFormat.h"

#include "platform/Hook.h"

#include <QGuiApplication>
#include <QOpenGLContext>

namespace view3d {

namespace {

bool realCheck(const QSurfaceFormat& wanted)
{
    // The offscreen platform crashes on a shown GL widget, and the minimal one has no GL.
    const QString platform = QGuiApplication::platformName();
    if (platform == u"offscreen" || platform == u"minimal")
        return false;
    QOpenGLContext context;
    context.setFormat(wanted);
    if (!context.create() || context.isOpenGLES())
        return false;
    const QSurfaceFormat got = context.format();
    if (got.profile() == QSurfaceFormat::CoreProfile)
        return false; // no fixed-function pipeline
    // An 8-8-8 surface sums to 24 and passes, while a 5-6-5 one sums to 16 and fails.
    return got.redBufferSize() + got.greenBufferSize() + got.blueBufferSize() >= 24 && got.depthBufferSize() >= 16;
}

platform::Hook<PixelFormatCheck>& current()
{
    static platform::Hook<PixelFormatCheck> check;
    return check;
}

} // namespace

QSurfaceFormat RequestedFormat()
{
    QSurfaceFormat f;
    f.setRenderableType(QSurfaceFormat::OpenGL);
    f.setProfile(QSurfaceFormat::CompatibilityProfile);
    f.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    f.setRedBufferSize(8);
    f.setGreenBufferSize(8);
    f.setBlueBufferSize(8);
    f.setDepthBufferSize(16);
    return f;
}

bool ChoosePixelFormat(const QSurfaceFormat& wanted)
{
    const PixelFormatCheck& check = current().get();
    // An empty check, which is also the starting state, falls through to the real probe.
    return check ? check(wanted) : realCheck(wanted);
}

PixelFormatCheck SetPixelFormatHook(PixelFormatCheck check)
{
    return current().exchange(std::move(check));
}

} // namespace view3d
