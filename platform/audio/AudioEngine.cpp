#include "platform/audio/AudioEngine.h"

#include "platform/audio/Mp3File.h"
#include "platform/audio/WaveFile.h"
#include "platform/log/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <new>

namespace Platform {

namespace {

constexpr const char* kTag = "Audio";

ALenum FormatOf(const WaveFile& wave) {
    if (wave.GetChannels() == 1) {
        return wave.GetBitsPerSample() == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    }
    return wave.GetBitsPerSample() == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

float ClampVolume(float volume) {
    // NaN reads as silence.
    if (!(volume > 0.0f)) {
        return 0.0f;
    }
    return std::min(volume, 1.0f);
}

} // namespace

AudioEngine& AudioEngine::GetInstance() {
    static AudioEngine engine;
    return engine;
}

void AudioEngine::ResetInstance() {
    AudioEngine& engine = GetInstance();
    engine.~AudioEngine();
    new (&engine) AudioEngine();
}

AudioEngine::~AudioEngine() {
    Shutdown();
}

bool AudioEngine::Initialize() {
    if (m_context != nullptr) {
        return true;
    }
    if (m_triedOpen) {
        return false;
    }
    m_triedOpen = true;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        Log(LogLevel::Warning, kTag, "no audio device; sounds are off");
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        Log(LogLevel::Warning, kTag, "no audio context; sounds are off");
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return false;
    }
    m_device = device;
    m_context = context;
    return true;
}

void AudioEngine::Shutdown() {
    if (m_context != nullptr) {
        StopMusic();
        for (unsigned source : m_sources) {
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
        }
        if (!m_sources.empty()) {
            alDeleteSources(static_cast<ALsizei>(m_sources.size()), m_sources.data());
        }
        for (const auto& entry : m_buffers) {
            alDeleteBuffers(1, &entry.second);
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(m_context));
        alcCloseDevice(static_cast<ALCdevice*>(m_device));
    }
    m_sources.clear();
    m_buffers.clear();
    m_nextSource = 0;
    m_paused = false;
    m_context = nullptr;
    m_device = nullptr;
    m_triedOpen = false;
}

uint32_t AudioEngine::LoadEffect(const char* path) {
    if (!Initialize()) {
        return 0;
    }
    WaveFile wave;
    if (!wave.Load(path)) {
        Log(LogLevel::Warning, kTag, "not a playable WAV file: %s", path != nullptr ? path : "");
        return 0;
    }
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, FormatOf(wave), wave.GetSamples().data(),
                 static_cast<ALsizei>(wave.GetSamples().size()), wave.GetSampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    const uint32_t effect = m_nextEffect++;
    m_buffers[effect] = buffer;
    return effect;
}

unsigned AudioEngine::TakeSource() {
    for (unsigned source : m_sources) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING && state != AL_PAUSED) {
            return source;
        }
    }
    if (m_sources.size() < static_cast<std::size_t>(kMaxSources)) {
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() == AL_NO_ERROR) {
            m_sources.push_back(source);
            return source;
        }
    }
    if (m_sources.empty()) {
        return 0;
    }
    // All busy: the oldest-started turn comes round first.
    const unsigned source = m_sources[m_nextSource % m_sources.size()];
    m_nextSource = (m_nextSource + 1) % m_sources.size();
    alSourceStop(source);
    return source;
}

bool AudioEngine::PlayEffect(uint32_t effect) {
    const auto found = m_buffers.find(effect);
    if (found == m_buffers.end() || m_context == nullptr) {
        return false;
    }
    const unsigned source = TakeSource();
    if (source == 0) {
        return false;
    }
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(found->second));
    alSourcei(source, AL_LOOPING, AL_FALSE);
    alSourcef(source, AL_GAIN, m_effectsVolume);
    alSourcePlay(source);
    if (m_paused) {
        alSourcePause(source);
    }
    return true;
}

// --- Music ---

bool AudioEngine::PlayMusic(const char* path, bool loop) {
    StopMusic();
    if (!Initialize()) {
        return false;
    }
    Mp3File music;
    if (!music.Load(path)) {
        Log(LogLevel::Warning, kTag, "not a playable MP3 file: %s", path != nullptr ? path : "");
        return false;
    }
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, music.GetChannels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                 music.GetSamples().data(), static_cast<ALsizei>(music.GetSamples().size() * sizeof(int16_t)),
                 music.GetSampleRate());
    ALuint source = 0;
    if (alGetError() == AL_NO_ERROR) {
        alGenSources(1, &source);
    }
    if (alGetError() != AL_NO_ERROR || source == 0) {
        if (source != 0) {
            alDeleteSources(1, &source);
        }
        alDeleteBuffers(1, &buffer);
        return false;
    }
    m_musicBuffer = buffer;
    m_musicSource = source;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, m_musicVolume);
    alSourcePlay(source);
    if (m_paused) {
        alSourcePause(source);
    }
    return true;
}

void AudioEngine::StopMusic() {
    if (m_musicSource != 0) {
        alSourceStop(m_musicSource);
        alSourcei(m_musicSource, AL_BUFFER, 0);
        alDeleteSources(1, &m_musicSource);
        m_musicSource = 0;
    }
    if (m_musicBuffer != 0) {
        alDeleteBuffers(1, &m_musicBuffer);
        m_musicBuffer = 0;
    }
}

bool AudioEngine::IsMusicPlaying() const {
    if (m_musicSource == 0) {
        return false;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(m_musicSource, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// --- Volumes and pausing ---

void AudioEngine::SetMusicVolume(float volume) {
    m_musicVolume = ClampVolume(volume);
    if (m_musicSource != 0) {
        alSourcef(m_musicSource, AL_GAIN, m_musicVolume);
    }
}

void AudioEngine::SetEffectsVolume(float volume) {
    m_effectsVolume = ClampVolume(volume);
    for (unsigned source : m_sources) {
        alSourcef(source, AL_GAIN, m_effectsVolume);
    }
}

void AudioEngine::PauseAll() {
    if (m_paused) {
        return;
    }
    m_paused = true;
    if (m_musicSource != 0) {
        ALint state = AL_STOPPED;
        alGetSourcei(m_musicSource, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) {
            alSourcePause(m_musicSource);
        }
    }
    for (unsigned source : m_sources) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) {
            alSourcePause(source);
        }
    }
}

void AudioEngine::ResumeAll() {
    if (!m_paused) {
        return;
    }
    m_paused = false;
    // Only what the pause stopped plays on; stopped sources stay stopped.
    auto resume = [](unsigned source) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PAUSED) {
            alSourcePlay(source);
        }
    };
    if (m_musicSource != 0) {
        resume(m_musicSource);
    }
    for (unsigned source : m_sources) {
        resume(source);
    }
}

void AudioEngine::UnloadEffect(uint32_t effect) {
    const auto found = m_buffers.find(effect);
    if (found == m_buffers.end()) {
        return;
    }
    // A buffer still attached to a source cannot be deleted.
    for (unsigned source : m_sources) {
        ALint attached = 0;
        alGetSourcei(source, AL_BUFFER, &attached);
        if (static_cast<unsigned>(attached) == found->second) {
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
        }
    }
    alDeleteBuffers(1, &found->second);
    m_buffers.erase(found);
}

void AudioEngine::StopAllEffects() {
    for (unsigned source : m_sources) {
        alSourceStop(source);
    }
}

int AudioEngine::GetPlayingCount() const {
    int playing = 0;
    for (unsigned source : m_sources) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) {
            ++playing;
        }
    }
    return playing;
}

} // namespace Platform
