// The program's own renderer and application base in this build, for tests that lay the
// shipped screen out and draw it as the program does: the application answers the system font
// as the platform's base does (the GTK interface font as fontconfig matches it for the
// language on Linux, the icon-title font on Windows), and text measures and draws through the
// renderer the program uses (OpenGL with FreeType on a headless context on Linux, GDI+ on
// Windows).
#pragma once

#include <string>

#include "TQFramework/Application/FrameworkApp.h"
#include "TQFramework/ControlBase/ControlFactory.h"
#include "TQFramework/ControlBase/RootWindow.h"
#include "TQFramework/Renderer/Renderer.h"

namespace TQTest::ProgramApplication {

// The program's renderer with an offscreen surface of the window's size to draw pictures on.
// The surface is the renderer's first context, which the GL renderer's later contexts share,
// so it lives as long as the renderer.
struct Rendering {
    TQ::RCPtr<TQ::LRenderer> renderer;
    TQ::RCPtr<TQ::LRenderContextInfo> surface;
};

// An empty rendering, with the reason in `why`, when this machine cannot give the program's
// renderer.
Rendering CreateRendering(TQ::SizeT<long> const& windowSize, std::string& why);

// The application over the factory, whose resources are loaded in the language `lcid`,
// measuring with the renderer, with the factory's first skin applied as the program applies
// it; null when that fails.
TQ::RCPtr<TQ::LFrameworkApp> Create(TQ::RCPtr<TQ::LControlFactory> const& factory,
                                    TQ::RCPtr<TQ::LRenderer> const& renderer, int lcid);

// Starts a frame on the rendering's surface and draws the whole window's screen on black; the
// caller reads the picture and finishes the frame.
void DrawScreen(Rendering const& rendering, TQ::LRootWindow& window);

// Draws the window's screen on the rendering's surface and keeps it as the picture `name`.png in
// the folder the build's test pictures go to, when the environment names one (TQ_TEST_PICTURES
// on Linux, TQ_TEST_PNG_DIR on Windows).
void SavePicture(Rendering const& rendering, TQ::LRootWindow& window, std::string const& name);

}  // namespace TQTest::ProgramApplication
