/*
 * Queues texts and speaks them one at a time through a QTextToSpeech made on first use, starting
 * the next only when the voice reports Ready.
 */
#include "platform/QtSpeaker.h"

#include <QTextToSpeech>

QtSpeaker::QtSpeaker() = default;

QtSpeaker::~QtSpeaker() = default;

void QtSpeaker::say(const std::string& text) {
    if (unavailable || text.empty()) {
        return;
    }
    if (!voice) {
        voice = std::make_unique<QTextToSpeech>();
        // An engine already in Error marks speech unavailable for good, and later calls return at
        // once.
        if (voice->state() == QTextToSpeech::Error) {
            unavailable = true;
            voice.reset();
            return;
        }
        // The voice is the connection's context, so the connection ends with it; an Error later
        // drops every waiting text.
        QObject::connect(voice.get(), &QTextToSpeech::stateChanged, voice.get(),
                         [this](QTextToSpeech::State state) {
                             if (state == QTextToSpeech::Ready) {
                                 sayNext();
                             } else if (state == QTextToSpeech::Error) {
                                 unavailable = true;
                                 queue.clear();
                             }
                         });
    }
    queue.push_back(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    // Only an idle speaker starts at once; otherwise the text waits for the next Ready.
    if (!speaking) {
        sayNext();
    }
}

void QtSpeaker::sayNext() {
    // Qt's say() would cut short what is being spoken: the next text waits
    // until the voice is ready again.
    speaking = !queue.empty();
    if (!speaking) {
        return;
    }
    const QString text = queue.front();
    queue.pop_front();
    voice->say(text);
}
