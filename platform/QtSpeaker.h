#pragma once

#include <QString>

#include <deque>
#include <memory>
#include <string>

class QTextToSpeech;

// Says texts aloud through Qt's text-to-speech module (speech-dispatcher on
// Linux), for players without a screen reader: one text after another, a
// text that comes while another is spoken waits for it, none cuts another
// short. The voice is made when the first text comes; where no voice can be
// had nothing is said.
class QtSpeaker {
public:
    QtSpeaker();
    ~QtSpeaker();

    void say(const std::string& text);
    // Texts not yet begun.
    std::size_t waiting() const { return queue.size(); }

private:
    void sayNext();

    std::unique_ptr<QTextToSpeech> voice;
    std::deque<QString> queue;
    bool speaking = false;
    bool unavailable = false;
};
