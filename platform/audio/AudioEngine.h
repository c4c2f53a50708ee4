#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace Platform {

// The game's sound over OpenAL Soft: effects are loaded once from WAV files into buffers and played on a
// small pool of sources; one music channel plays an MP3 file (decoded by libmpg123), once or in a loop. The
// music and the effects have a volume each (0..1), and everything can be paused and resumed together. The
// device is opened on first use; when none can be opened (no sound hardware, no driver) every call is a quiet
// no-op. Tests select OpenAL Soft's null or wave-file output through its ALSOFT_DRIVERS / ALSOFT_CONF
// settings. Main thread only.
class AudioEngine {
public:
    // Sources played at once; a further effect takes the place of the oldest.
    static constexpr int kMaxSources = 16;

    static AudioEngine& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    AudioEngine() = default;
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Opens the default device once; true when sound can be played.
    bool Initialize();
    // Stops everything, deletes every effect and closes the device.
    void Shutdown();
    bool IsInitialized() const { return m_context != nullptr; }

    // An effect id for the WAV file, 0 when it cannot be read or there is no device.
    uint32_t LoadEffect(const char* path);
    // Plays the effect once from the start; false for an unknown id.
    bool PlayEffect(uint32_t effect);
    // Stops the sources playing it and deletes it; an unknown id changes nothing.
    void UnloadEffect(uint32_t effect);
    // Stops every effect source; the effects stay loaded and the music plays on.
    void StopAllEffects();

    // --- Music ---
    // Stops the music playing and plays the MP3 file; false when it cannot be decoded or there is no device.
    bool PlayMusic(const char* path, bool loop);
    void StopMusic();
    bool IsMusicPlaying() const;

    // --- Volumes and pausing; kept without a device too ---
    // Clamped to 0..1; the music's applies at once, the effects' to every source.
    void SetMusicVolume(float volume);
    float GetMusicVolume() const { return m_musicVolume; }
    void SetEffectsVolume(float volume);
    float GetEffectsVolume() const { return m_effectsVolume; }
    // Pauses the music and every playing effect; ResumeAll plays on what PauseAll paused.
    void PauseAll();
    void ResumeAll();
    bool IsPaused() const { return m_paused; }

    bool HasEffect(uint32_t effect) const { return m_buffers.count(effect) != 0; }
    int GetEffectCount() const { return static_cast<int>(m_buffers.size()); }
    // Sources now playing.
    int GetPlayingCount() const;

private:
    unsigned TakeSource();

    void* m_device = nullptr;
    void* m_context = nullptr;
    bool m_triedOpen = false;
    uint32_t m_nextEffect = 1;
    std::map<uint32_t, unsigned> m_buffers; // effect id -> AL buffer
    std::vector<unsigned> m_sources;
    std::size_t m_nextSource = 0;
    unsigned m_musicSource = 0;
    unsigned m_musicBuffer = 0;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    bool m_paused = false;
};

} // namespace Platform
