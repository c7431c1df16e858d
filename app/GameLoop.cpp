/*
 * Runs one whole session, from window and input setup through the frame loop to the screenshot,
 * the report and shutdown. Each pass of the loop steps the engine once, and a hook on the input
 * stage feeds that step with window events, autoplay and scripted taps before gestures are
 * recognised. After the step the loop records, looks for the stop point and decides whether to
 * quit. Without a window the same loop runs on a null renderer with a fixed time step. Teardown
 * order matters, because hooks and callbacks refer to objects local to Run.
 */
#include "app/GameLoop.h"

#include "services/sharing/SharingManager.h"

#include "app/AutoplayDrivers.h"
#include "app/FrameLimiter.h"
#include "app/QuitSignals.h"
#include "app/ReportHooks.h"
#include "app/Screenshot.h"
#include "app/ScriptedTaps.h"
#include "app/StopPoints.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/gl/GLRenderer.h"
#include "engine/gl/NullRenderer.h"
#include "engine/gl/Window.h"
#include "engine/input/GestureRecognizerSet.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputTranslator.h"
#include "engine/net/ServiceSettings.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Cursor.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScreen.h"
#include "engine/ui/Font.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

namespace app {

namespace {

constexpr double MaxFrameSeconds = 0.1;

// Turns SDL events into engine state: quit, pause, focus and size are handled here, and the rest
// goes to the input translator. It keeps references to the engine, input and window, so it must
// not be used after any of them is gone.
class EventPump {
public:
    EventPump(engine::Engine& engine, engine::InputSystem& input, engine::Window& window)
        : engine(engine), input(input), window(window) {}

    // Drains the whole queue, so everything that arrived since the last frame takes effect in this
    // one.
    void Pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            Handle(event);
    }

private:
    // Different events can report the same change, such as minimized followed by hidden; the
    // engine hears only the first, so pauses and resumes strictly alternate.
    void SetPaused(bool value) {
        if (paused == value) return;
        paused = value;
        engine.SetPaused(value);
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
        case SDL_QUIT:
            engine::Application::Quit();
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            return;
        case SDL_WINDOWEVENT:
            // Events from another SDL window must not pause or close the game.
            if (event.window.windowID != window.Id()) return;
            switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                engine::Application::Quit();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                engine.SetFocused(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // Fingers and keys held when focus goes would otherwise stay down forever.
                input.CancelAll();
                engine.SetFocused(false);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                SetPaused(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
                SetPaused(false);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                input.SetScreenSize(window.DrawableWidth(), window.DrawableHeight());
                break;
            default:
                break;
            }
            return;
        default:
            translator.Handle(event, input, window.Height());
            return;
        }
    }

    engine::Engine& engine;
    engine::InputSystem& input;
    engine::Window& window;
    engine::SdlInputTranslator translator;
    bool paused = false;
};

// Where --stop-at was reached, for the report.
struct StopState {
    // While this is false the other two fields mean nothing, and the report writes null for them.
    bool reached = false;
    long frame = 0;
    double seconds = 0.0;
};

// Builds the report in memory, writes it to a temporary file beside the target and renames that
// into place, so a reader of the path does not meet a half-written report. On failure it returns
// false with the reason in error.
bool WriteReport(const std::string& path, long frames, double wallSeconds, const AppOptions& options,
                 const StopState& stop, std::string& error) {
    nlohmann::ordered_json report;
    report["version"] = engine::Application::version();
    report["frames"] = frames;
    report["seconds"] = engine::Time::unscaledTimeAsDouble();
    report["wallSeconds"] = wallSeconds;
    report["errors"] = engine::Log::ErrorCount();
    // Set before the hooks run, so the key is present, and keeps its place in the ordered output,
    // even if no hook supplies a value.
    report["topScreen"] = nullptr;
    if (options.stopAt) {
        nlohmann::ordered_json point;
        point["name"] = *options.stopAt;
        point["reached"] = stop.reached;
        // A default-constructed JSON value is null, so a point that was not reached cannot be
        // mistaken for one reached at frame 0.
        point["frame"] = stop.reached ? nlohmann::ordered_json(stop.frame) : nlohmann::ordered_json();
        point["seconds"] = stop.reached ? nlohmann::ordered_json(stop.seconds) : nlohmann::ordered_json();
        report["stopAt"] = point;
    }
    ReportHooks::Fill(report);
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        if (!out) {
            error = "cannot open '" + temporary + "' for writing";
            return false;
        }
        out << report.dump(2) << "\n";
        // Flushing here brings out write errors while they can still be reported; the enclosing
        // block then closes the file before the rename.
        if (!out.flush()) {
            error = "cannot write '" + temporary + "'";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        error = "cannot move the report to '" + path + "'";
        return false;
    }
    return true;
}

} // namespace

// Saves the current picture as the next numbered file, starting at frame_00001.png. A null
// renderer means a headless run, which is drawn offscreen at the given size. A failure clears the
// record option, so the caller stops asking and the error is logged once instead of every frame.
bool GameLoop::RecordFrame(engine::RenderBackend* windowRenderer, int width, int height) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", ++recordedFrames);
    // The error is dropped on purpose: if the folder cannot be made, the capture below fails and
    // gives its own reason.
    std::error_code ignored;
    std::filesystem::create_directories(*options.record, ignored);
    const std::string path = (std::filesystem::path(*options.record) / name).string();
    std::string reason;
    const bool written = windowRenderer != nullptr ? Screenshot::Capture(*windowRenderer, path, reason)
                                                   : Screenshot::CaptureOffscreen(width, height, path, reason);
    if (!written) {
        engine::Log::Error("sneakers: recording stopped, '" + path + "' not written: " + reason);
        options.record.reset();
    }
    return written;
}

GameLoop::GameLoop(AppOptions appOptions) : options(std::move(appOptions)) {}

// Returns 0, or 1 when a recording, the screenshot or the report could not be written. Failing to
// open a window is only a warning, and the run goes on headless.
int GameLoop::Run(const std::function<void(engine::Scene&)>& buildScene) {
    const auto started = std::chrono::steady_clock::now();
    const int width = options.width.value_or(DefaultWidth);
    const int height = options.height.value_or(DefaultHeight);
    int exitCode = 0;
    // Before the window: SDL would otherwise install its own handlers for SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A named object, so it lives until Run returns; an unnamed temporary would be destroyed at
    // the end of this statement.
    const QuitSignals signals;
    bool signalNoticed = false;

    engine::Engine engine;
    engine::InputSystem input;
    // Made current before any frame runs, because drivers such as ConsentAutoplay find the input
    // system through InputSystem::Current().
    input.MakeCurrent();
    engine::GestureRecognizerSet gestures;
    gestures.MakeCurrent();

    std::unique_ptr<engine::Window> window;
    // Declared after the window so that, if an exception unwinds Run, the renderer is destroyed
    // first; the GL renderer is built on that window.
    std::unique_ptr<engine::RenderBackend> renderer;
    bool vsync = false;
    if (!options.headless) {
        std::string reason;
        window = engine::Window::Create(engine::Application::productName(), width, height, &reason);
        if (window) {
            auto gl = std::make_unique<engine::GLRenderer>(*window);
            if (gl->Initialize(&reason)) {
                // Remembered for the pacing at the end of the loop, which needs to know whether
                // the display itself holds frames back.
                vsync = window->SetVSync(true);
                if (!vsync) engine::Log::Info("sneakers: no vertical sync; frames are paced by the limiter");
                renderer = std::move(gl);
            } else {
                window.reset();
            }
        }
        if (!window) engine::Log::Warning("sneakers: no window (" + reason + "); running headless");
    }
    // Covers both a headless run that was asked for and one forced by a failed window; from here
    // on, a null window is the single test for headless. The screen and canvas sizes are set by
    // hand, as there is no window to take them from.
    if (!window) {
        engine::Screen::SetResolution(width, height);
        engine::CanvasScreen::SetSize(width, height);
        renderer = std::make_unique<engine::NullRenderer>();
    }
    input.SetScreenSize(engine::Screen::width(), engine::Screen::height());
    // With a window the share card is drawn like any frame, shoes and all; the capture reads it.
    struct FrameReaderScope {
        // Clears the static callback on every way out of Run, exceptions included, because the
        // windowed reader captures a raw pointer to the renderer.
        ~FrameReaderScope() { Vantorra::Sharing::SharingManager::FrameReader = nullptr; }
    } frameReaderScope;
    if (window) {
        engine::RenderBackend* drawn = renderer.get();
        Vantorra::Sharing::SharingManager::FrameReader = [drawn](std::vector<engine::Color32>& pixels, int& w, int& h) {
            return drawn->ReadFrame(pixels, w, h);
        };
    } else {
        // Headless, nothing is drawn: the card is drawn once offscreen, as a screenshot is. Without
        // EGL the sharing manager composes a card without its 3D shoes and decorations.
        Vantorra::Sharing::SharingManager::FrameReader = [width, height](std::vector<engine::Color32>& pixels, int& w,
                                                                         int& h) {
            std::string reason;
            if (!Screenshot::RenderOffscreen(width, height, pixels, reason)) {
                engine::Log::Warning("sneakers: the share card is composed without 3D (" + reason + ")");
                return false;
            }
            w = width;
            h = height;
            return true;
        };
    }
    // A phone's notch and home bar can be tried out on the desktop: "top,bottom,left,right" pixels.
    if (const std::string insets = engine::ServiceSettings::Get("safeAreaInsets", "SNEAKERS_SAFE_AREA_INSETS");
        !insets.empty() && !engine::Screen::SetSimulatedInsets(insets))
        engine::Log::Warning("sneakers: safeAreaInsets '" + insets + "' is not \"top,bottom,left,right\"; ignored");
    if (window) {
        float dpi = 0;
        // SDL returns 0 on success. If the reading fails or is not positive, all three DPI
        // settings keep their earlier values.
        if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0) {
            engine::Screen::SetDpi(dpi);
            engine::CanvasScreen::SetDpi(dpi);
            input.SetDpi(dpi);
        }
    }

    std::unique_ptr<EventPump> pump;
    if (window) {
        pump = std::make_unique<EventPump>(engine, input, *window);
        engine::Clipboard::SetBackend(
            [] {
                // SDL hands over an allocated string that the caller must free, so the text is
                // copied first; null becomes an empty string.
                char* text = SDL_GetClipboardText();
                std::string copy = text ? text : "";
                SDL_free(text);
                return copy;
            },
            [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
    }
    const bool autoplay = options.autoplay;
    if (autoplay && AutoplayDrivers::Empty())
        engine::Log::Info("sneakers: --autoplay has no driver in this build");
    StopState stop;
    std::unique_ptr<ScriptedTaps> taps;
    if (!options.taps.empty()) taps = std::make_unique<ScriptedTaps>(options.taps);
    // The order inside the hook matters: the input frame is opened first, real events come next,
    // then autoplay and scripted taps, and gestures last, so the recogniser sees the input of this
    // frame from all sources. The lambda captures locals of Run by reference, so the hook has to
    // be removed before they go away.
    const auto inputToken = engine.AddStageHook(engine::FrameStage::Input, [&](float) {
        input.BeginFrame(engine::Time::unscaledTime());
        if (pump) {
            pump->Pump();
            SDL_ShowCursor(engine::Cursor::visible() ? SDL_ENABLE : SDL_DISABLE);
        }
        // Past the --stop-at point the scripted input holds still, so the point stays on screen.
        if (autoplay && !stop.reached) AutoplayDrivers::RunFrame(engine);
        if (taps && !stop.reached) taps->RunFrame(input);
        gestures.ProcessFrame(input.Snapshot());
    });
    renderer->Attach(engine);

    engine.GetScene().Load(buildScene);

    FrameLimiter limiter;
    long frame = 0;
    // A quit request is noticed only here, so the frame that made it still finishes its recording
    // and stop checks. A quit requested while the scene loads means no frame runs at all.
    while (!engine::Application::QuitRequested()) {
        const int target = engine::Application::targetFrameRate();
        // A headless run uses this fixed step: a target of 30 gives 1/30 second, and a target of 0
        // or less gives 1/60. Game time then does not depend on how fast the machine is, and
        // frames run without waiting.
        float dt = target > 0 ? 1.0f / static_cast<float>(target) : 1.0f / 60.0f;
        // With a window the step is the measured time since the last Tick, kept between 0 and the
        // maximum above.
        if (window) dt = static_cast<float>(std::clamp(limiter.Tick(), 0.0, MaxFrameSeconds));
        engine.Step(dt);
        ++frame;
        // The conditions run left to right, so RecordFrame is reached only on frames that are due.
        // With recordEvery at 3, frames 3, 6 and 9 become files 1, 2 and 3, since the file number
        // counts recordings and not frames.
        if (options.record && engine::Time::unscaledTimeAsDouble() >= options.recordFrom &&
            frame % options.recordEvery == 0 && !RecordFrame(window ? renderer.get() : nullptr, width, height))
            exitCode = 1;
        // The stop point is looked for once the tap script is done, so a point that already holds
        // before the taps (the screen they start from) does not end the run early.
        if (options.stopAt && !stop.reached && (!taps || taps->Done()) && StopPoints::Reached(*options.stopAt)) {
            stop.reached = true;
            stop.frame = frame;
            stop.seconds = engine::Time::unscaledTimeAsDouble();
            engine::Log::Info("sneakers: reached '" + *options.stopAt + "' at frame " + std::to_string(frame));
        }
        // The small tolerance absorbs rounding in the summed time. For a point reached at 2.0
        // seconds with stopAfter at 0.5, a clock reading a hair under 2.5 still ends the run
        // instead of costing another frame. With stopAfter at 0 the run ends on the frame that
        // reached the point.
        const bool stopDone =
            stop.reached && engine::Time::unscaledTimeAsDouble() >= stop.seconds + options.stopAfter - 1e-9;
        const bool framesDone = options.frames && frame >= *options.frames;
        const bool secondsDone = options.seconds && engine::Time::unscaledTimeAsDouble() >= *options.seconds;
        // The default limit applies when neither frames nor seconds were given. It holds with a
        // stop point too, so a headless run whose point never comes still ends.
        const bool headlessDone =
            !window && !options.frames && !options.seconds && frame >= DefaultHeadlessFrames;
        // Whichever limit is met first ends the run; none of them cancels another.
        if (framesDone || secondsDone || headlessDone || stopDone) engine::Application::Quit();
        // The signal is polled once per frame and acted on as an ordinary quit, so the screenshot
        // and report are still written. The flag keeps the message from being logged again.
        if (const int signal = QuitSignals::Received(); signal != 0 && !signalNoticed) {
            signalNoticed = true;
            engine::Log::Info(std::string("sneakers: ") + QuitSignals::Name(signal) + " received; quitting");
            engine::Application::Quit();
        }
        // Without vertical sync an unlimited rate would spin a core for frames nobody sees.
        if (window && !engine::Application::QuitRequested())
            limiter.Wait(target > 0 || vsync ? target : FallbackFrameRate);
    }

    // Taken before the quit notice and before the renderer is detached, while the last frame's
    // scene is still in place.
    if (options.screenshot) {
        std::string reason;
        const bool written = window
                                 ? Screenshot::Capture(*renderer, *options.screenshot, reason)
                                 : Screenshot::CaptureOffscreen(width, height, *options.screenshot, reason);
        if (written) {
            engine::Log::Info("sneakers: screenshot written to " + *options.screenshot);
        } else {
            engine::Log::Error("sneakers: screenshot '" + *options.screenshot + "' not written: " + reason);
            exitCode = 1;
        }
    }

    engine.NotifyQuit();
    // These callbacks call into SDL, so they are dropped before SDL is shut down below.
    engine::Clipboard::SetBackend(nullptr, nullptr);
    renderer->Detach();
    // The hook refers to the pump, taps and gestures of this function, so it goes before any of
    // them is destroyed.
    engine.RemoveStageHook(engine::FrameStage::Input, inputToken);

    if (options.report) {
        // Written after the quit notice and the screenshot, so errors logged by either are in the
        // count, but before Shutdown, while the report hooks can still look at the engine's state.
        // The wall time covers setup as well as the loop.
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::string reason;
        if (!WriteReport(*options.report, frame, wall, options, stop, reason)) {
            engine::Log::Error("sneakers: report not written: " + reason);
            exitCode = 1;
        }
    }
    // Teardown goes from user to used: the engine first, then the renderer and the pump, which
    // both depend on the window, then the window, and SDL last.
    engine.Shutdown();
    renderer.reset();
    pump.reset();
    if (window) {
        window.reset();
        SDL_Quit(); // also ends SDL's session-bus connection, which a subsystem quit leaves open
    }
    engine::Font::KeepDefaultUntilExit();
    return exitCode;
}

} // namespace app
