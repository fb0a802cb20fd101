#pragma once
#include <QString>
#include <memory>

// An event that threads wait on. Events are process-wide by name: every object made
// with the same non-empty name shares one state (the first one made decides whether it
// resets itself and how it starts). An empty name gives an event of its own.
// A manual-reset event stays set until Reset(); an auto-reset event is cleared by the
// one Wait() that it releases.
class NamedEvent {
public:
    enum class ResetMode { Manual, Auto };

    explicit NamedEvent(const QString& name, ResetMode reset = ResetMode::Manual,
                        bool initiallySet = false);
    ~NamedEvent();
    NamedEvent(const NamedEvent&) = delete;
    NamedEvent& operator=(const NamedEvent&) = delete;

    QString name() const { return name_; }
    void Set();
    void Reset();
    // True when the event was set within timeoutMs (0 tests it without waiting).
    // An auto-reset event is cleared by a successful wait.
    bool Wait(int timeoutMs);
    // Looks at the state without changing it.
    bool IsSet() const;

    struct State;

private:
    QString name_;
    std::shared_ptr<State> state_;
};
