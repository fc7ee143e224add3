/*
 * Stands in for a terminal during a run: queued bytes answer key waits, while pauses, starts,
 * prints, reports and results are recorded in public fields instead of being carried out. The
 * caller queues keys and sets the replies beforehand, then reads the fields afterwards or from the
 * on_wait hook.
 */
#include "scripted/scripted.h"

#include <algorithm>
#include <cstring>

#include "console/screen.h"

// Keys past the capacity are dropped silently. Reading frees no room, since only drop_keys resets
// count_.
void ScriptedBackend::type_key(int code)
{
    if (count_ < keys_.size())
        keys_[count_++] = static_cast<unsigned char>(code & 0xff);
}

void ScriptedBackend::type(std::string_view keys)
{
    for (char c : keys)
        type_key(static_cast<unsigned char>(c));
}

void ScriptedBackend::present(const Screen& screen)
{
    ++presents;
    // Keeps a pointer, not a copy, so the screen must outlive any look at `presented`.
    presented = &screen;
}

int ScriptedBackend::next_key(const Screen& screen, const Accepts& accepts)
{
    presented = &screen;
    accepted_size_ = std::min(accepts.letters.size(), accepted_letters_.size());
    accepts.letters.copy(accepted_letters_.data(), accepted_size_);
    accepted_typing_ = accepts.typing;
    // The hook runs after the accepted keys are stored and before the queue is checked, so it can
    // call accepts() and can still type the key this wait returns.
    if (on_wait)
        on_wait(screen);
    // Running out gives -1, which no queued byte can equal because keys are held unsigned.
    if (next_ >= count_)
        return -1;
    ++keys_read;
    return keys_[next_++];
}

void ScriptedBackend::pause(int milliseconds)
{
    ++pauses;
    paused_ms += milliseconds;
}

static void copy_text(std::array<char, 64>& to, const char* from)
{
    std::strncpy(to.data(), from, to.size() - 1);
    to.back() = 0;
}

int ScriptedBackend::start_program(const Screen&, const char* name, const char* const* argv)
{
    ++starts;
    copy_text(started_name, name);
    started_argc = 0;
    for (int i = 0; argv[i] && i < static_cast<int>(started_argv.size()); ++i) {
        copy_text(started_argv[i], argv[i]);
        started_argc = i + 1;
    }
    // The throw comes after the recording, so the name and arguments can still be read once it is
    // caught.
    if (start_errno == 0)
        throw ProgramEnded{-1};
    return start_errno;
}

bool ScriptedBackend::print(const Screen&, const char* data, std::size_t size)
{
    if (print_calls < static_cast<int>(prints.size())) {
        Print& p = prints[print_calls];
        p.size = size < p.data.size() ? size : p.data.size();
        std::memcpy(p.data.data(), data, p.size);
    }
    ++print_calls;
    return print_ok;
}

void ScriptedBackend::report(const Screen&, const char* line)
{
    ++reports;
    // The last byte is not written here and keeps its initial zero, so a long line is cut to 255
    // characters.
    std::strncpy(report_line.data(), line, report_line.size() - 1);
}

bool ScriptedBackend::program_available(const Screen&, const char* name)
{
    for (std::string_view program : available)
        if (!program.empty() && program == name)
            return true;
    return false;
}

void ScriptedBackend::Text::assign(std::string_view text)
{
    size = std::min(text.size(), data.size());
    text.copy(data.data(), size);
}

void ScriptedBackend::record_result(const Screen&, const ExerciseResult& result)
{
    if (result_calls < static_cast<int>(results.size())) {
        KeptResult& kept = results[static_cast<std::size_t>(result_calls)];
        kept.chapter.assign(result.chapter);
        kept.id.assign(result.id);
        kept.title.assign(result.title);
        kept.scored = result.scored;
        kept.items = result.items;
        kept.right = result.right;
        kept.missed = result.missed;
        // `items`, `right` and `missed` stay as given even when the answers are cut to 32.
        kept.answer_count = std::min(result.answers.size(), kept.answers.size());
        for (std::size_t i = 0; i < kept.answer_count; ++i) {
            const ItemResult& from = result.answers[i];
            KeptItem& to = kept.answers[i];
            to.item = from.item;
            to.expected.assign(from.expected);
            to.typed.assign(from.typed);
            to.right = from.right;
        }
        kept.keys_read = keys_read;
        kept.presents = presents;
    }
    ++result_calls;
}
