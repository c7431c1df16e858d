/*
 * Carries log messages from the listener to an on-screen label. The listener fills the shared
 * inbox, Update empties it, HandleLog filters and colours, and AddMessage writes to both the label
 * and the current chunk.
 */
#include "services/publisher/PLDebugConsole.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace Pellora {

void PLDebugConsole::Awake() {
    // The listener holds only a weak pointer, so a call arriving after the console is gone finds
    // no inbox and does nothing.
    std::weak_ptr<Inbox> weak = inbox;
    listener = engine::Log::AddListener([weak](engine::LogLevel level, const std::string& message) {
        if (auto target = weak.lock()) {
            std::lock_guard<std::mutex> guard(target->lock);
            target->messages.emplace_back(level, message);
        }
    });
}

void PLDebugConsole::OnDestroy() {
    engine::Log::RemoveListener(listener);
    listener = 0;
}

void PLDebugConsole::Update() {
    std::deque<std::pair<engine::LogLevel, std::string>> taken;
    {
        std::lock_guard<std::mutex> guard(inbox->lock);
        // Swapping keeps the lock short and releases it before handling, so a message logged
        // meanwhile can enter the inbox without deadlock and waits for the next Update.
        taken.swap(inbox->messages);
    }
    for (const auto& [level, message] : taken) HandleLog(level, message);
}

void PLDebugConsole::HandleLog(engine::LogLevel level, const std::string& message) {
    if (message == _lastMessage) return;
    if (level == engine::LogLevel::Error) AddMessage("<color=red>" + message + "</color>\n");
    else if (level == engine::LogLevel::Warning) AddMessage("<color=yellow>" + message + "</color>\n");
    else AddMessage(message + "\n");
    _lastMessage = message;
}

void PLDebugConsole::AddMessage(const std::string& text) {
    if (!currentLogBuilder) currentLogBuilder.emplace();
    // Checked before appending, so a chunk may pass the limit by one message: at 15990 characters,
    // 100 more give 16090, and the next message starts a new chunk.
    if (static_cast<int>(currentLogBuilder->size()) > MaxLogSize) {
        LogsDictionary[currentIndex] = std::move(*currentLogBuilder);
        ++currentIndex;
        currentLogBuilder.emplace();
        Clear();
    }
    if (engine::Text* label = _text.Get()) label->SetText(label->text() + text);
    currentLogBuilder->append(text);
    if (engine::ScrollRect* scroll = _scrollRect.Get()) scroll->SetVerticalNormalizedPosition(0.0f);
}

void PLDebugConsole::Clear() {
    if (engine::Text* label = _text.Get()) label->SetText("");
}

} // namespace Pellora
