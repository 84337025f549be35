/*
 * Plays clips through the browser's Web Audio, with the state kept in one page object,
 * Module.crayvelleAudio, that the constructor sets up. A clip's handle is an index into that
 * object's buffers; the slot stays null until the browser has decoded the file. One-shots, the
 * loop and the voice all pass through one gain node, so one number sets the loudness of
 * everything. Without an audio context clips still load, but nothing sounds.
 */
#include "backends/web/WebAudio.h"

#include <emscripten.h>

#include <filesystem>
#include <stdexcept>

namespace crayvelle {

namespace {

// clang-format off
EM_JS(void, AudioOpen, (), {
    const Context = window.AudioContext || window.webkitAudioContext;
    const audio = {context: Context ? new Context() : null, buffers: [], loop: null, wantedLoop: -1, voice: null};
    if (audio.context) {
        audio.gain = audio.context.createGain();
        audio.gain.connect(audio.context.destination);
        // Browsers may hold a context suspended until the user acts, so each press tries to resume
        // it. Listening in the capture phase on window means a handler further in that stops the
        // event cannot block this.
        const resume = () => { if (audio.context.state !== "running") audio.context.resume(); };
        for (const type of ["pointerdown", "touchend", "keydown"])
            window.addEventListener(type, resume, {capture: true});
    }
    audio.repeating = buffer => {
        const source = audio.context.createBufferSource();
        source.buffer = buffer;
        source.loop = true;
        source.connect(audio.gain);
        source.start();
        return source;
    };
    audio.startLoop = handle => {
        const buffer = audio.buffers[handle];
        if (!audio.context || !buffer) return;
        audio.loop = audio.repeating(buffer);
    };
    Module.crayvelleAudio = audio;
});

// Gives the clip's handle, or -1 when the file cannot be read.
EM_JS(int, AudioLoad, (const char* path), {
    const audio = Module.crayvelleAudio;
    let bytes;
    try {
        bytes = FS.readFile(UTF8ToString(path));
    } catch (e) {
        // Only an unreadable file ends here; one that reads but cannot be decoded keeps its handle
        // and stays silent.
        return -1;
    }
    const handle = audio.buffers.length;
    audio.buffers.push(null);
    if (!audio.context) return handle;
    audio.context.decodeAudioData(bytes.slice().buffer).then(buffer => {
        audio.buffers[handle] = buffer;
        if (audio.wantedLoop === handle && !audio.loop) audio.startLoop(handle);
    }, error => console.error("Sound " + UTF8ToString(path) + " cannot be decoded: " + error));
    return handle;
});

// A source can be started only once, so each play makes a new one, and plays of the same clip may
// overlap. A clip not decoded yet is skipped, not played later.
EM_JS(void, AudioPlay, (int handle), {
    const audio = Module.crayvelleAudio;
    const buffer = audio.buffers[handle];
    if (!audio.context || !buffer) return;
    const source = audio.context.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.gain);
    source.start();
});

// wantedLoop remembers a loop asked for before its clip is decoded, and AudioLoad starts it when
// ready. Setting it to -1 on a stop keeps a late decode from starting a loop no longer wanted.
// Asking for the same clip again restarts it.
EM_JS(void, AudioLoop, (int handle), {
    const audio = Module.crayvelleAudio;
    if (audio.loop) audio.loop.stop();
    audio.loop = null;
    audio.wantedLoop = handle;
    if (handle >= 0) audio.startLoop(handle);
});

// A voice asked for again with its own clip goes on without a restart; -1 stops it. A clip not
// decoded yet leaves the voice silent.
EM_JS(void, AudioVoice, (int handle), {
    const audio = Module.crayvelleAudio;
    const buffer = handle >= 0 ? audio.buffers[handle] : null;
    if (audio.voice && audio.voice.buffer === buffer) return;
    if (audio.voice) audio.voice.stop();
    audio.voice = audio.context && buffer ? audio.repeating(buffer) : null;
});

EM_JS(void, AudioVolume, (float volume), {
    const audio = Module.crayvelleAudio;
    if (audio.gain) audio.gain.gain.value = volume;
});
// clang-format on

}  // namespace

// Must run before any other call, as they all read the object it creates.
WebAudio::WebAudio() { AudioOpen(); }

AudioClipPtr WebAudio::LoadClip(const std::string& path) {
    const int handle = AudioLoad(path.c_str());
    if (handle < 0) throw std::runtime_error("cannot read sound file \"" + path + "\"");
    // The name drops folder and extension: "sounds/pop.mp3" becomes "pop". Decoding may still be
    // going on when the clip is returned.
    return std::make_shared<const AudioClip>(AudioClip{std::filesystem::path(path).stem().string(), handle});
}

void WebAudio::PlayOneShot(const AudioClip& clip) { AudioPlay(clip.handle); }

void WebAudio::PlayLoop(const AudioClip& clip) { AudioLoop(clip.handle); }

void WebAudio::StopLoop() { AudioLoop(-1); }

void WebAudio::StartVoice(const AudioClip& clip) { AudioVoice(clip.handle); }

void WebAudio::StopVoice() { AudioVoice(-1); }

void WebAudio::SetVolume(float value) {
    volume = value;
    // The gain is the product of both settings, so each setter sends it anew: volume 0.5 with
    // level 0.5 plays at 0.25, and a 0 in either mutes all.
    AudioVolume(volume * level);
}

void WebAudio::SetLevel(float value) {
    level = value;
    AudioVolume(volume * level);
}

}  // namespace crayvelle
