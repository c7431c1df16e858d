#pragma once
// The on-screen log console: every log message, coloured by level, appended to a label in a scroll
// view, in chunks of at most about MaxLogSize characters (a full chunk is kept and the label starts
// over). Messages may be written on any thread: the listener only puts them in a locked inbox, and
// the console takes them on the main thread, each frame. A message equal to the previous one is
// dropped.

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "framework/Utils/Singleton.h"

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace engine {
class ScrollRect;
class Text;
} // namespace engine

namespace Pellora {

class PLDebugConsole : public Singleton<PLDebugConsole> {
public:
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::ScrollRect> _scrollRect;
    std::string _lastMessage;
    /// Full chunks by index.
    std::map<int, std::string> LogsDictionary;
    /// The chunk being filled.
    std::optional<std::string> currentLogBuilder;
    int currentIndex = 0;
    int MaxLogSize = 16000;

    void Awake() override;
    void OnDestroy() override;
    /// Takes the messages written since the last frame.
    void Update() override;

    /// Handles one message on the main thread (the duplicate check, colouring and AddMessage).
    void HandleLog(engine::LogLevel level, const std::string& message);
    void AddMessage(const std::string& text);
    /// Empties the label.
    void Clear();

private:
    struct Inbox {
        std::mutex lock;
        std::deque<std::pair<engine::LogLevel, std::string>> messages;
    };
    std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>();
    std::uint64_t listener = 0;
};

} // namespace Pellora
