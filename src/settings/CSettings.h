#pragma once
// The program's settings: the per-user profile (Software\Zellor Software\Tarvex of the user hive),
// the machine-wide installation key, and the file association. Every read of a profile value that
// is absent or unreadable gives its default; profile writes never report errors.
// Used on the user-interface thread and by a run's worker (the hives serialise their own access).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class IRegistryHive;
struct CProfileInt;
struct CProfileString;

// How the core shows a message without a window: the window program puts it in a box, an
// unattended run writes it to standard error as one line.
class IMessageSink {
public:
    enum class EIcon { NONE, STOP, WARNING, INFORMATION };
    virtual ~IMessageSink() = default;
    virtual void ShowMessage(const std::string& strText, const std::string& strCaption, EIcon nIcon) = 0;
};

// Which installation value ReadInstallValue reads.
enum class EInstallValue { LOG_FILE = 0, INSTALL_PATH = 1, HELP_FILE = 2 };

class CSettings {
public:
    // The hives are not owned and must outlive the settings. `pMessages` shows ShowErrorBox's text.
    CSettings(IRegistryHive& userHive, IRegistryHive& machineHive, IMessageSink* pMessages);
    ~CSettings();

    // Profile calls: section names such as "Startup", "Options", "Options\\Default".
    int GetProfileInt(const std::string& strSection, const std::string& strEntry, int nDefault) const;
    std::string GetProfileString(const std::string& strSection, const std::string& strEntry,
                                 const std::string& strDefault) const;
    bool WriteProfileInt(const std::string& strSection, const std::string& strEntry, int nValue);
    bool WriteProfileString(const std::string& strSection, const std::string& strEntry,
                            const std::string& strValue);
    // The same for a value of the table in settings/ProfileValues.h, with its default.
    int GetProfileInt(const CProfileInt& value) const;
    std::string GetProfileString(const CProfileString& value) const;
    bool WriteProfileInt(const CProfileInt& value, int nValue);
    bool WriteProfileString(const CProfileString& value, const std::string& strValue);

    // "Options" "Qmr File Path", the folder the Open dialog starts in; by default the
    // installation's folder (ReadInstallPathForOpen).
    std::string GetQmrFilePath() const;

    // Reads a value of the installation key's first sub key, whole. A missing key or sub key ends
    // the program through ShowErrorBox(32776) (empty when the ender returns). A missing value,
    // or one that is not a text, reads as empty.
    std::string ReadInstallValue(EInstallValue nWhich);

    // Writes a value of the installation key's first sub key (text, or a 32-bit number);
    // a missing key or sub key, or a write that fails, ends the program through
    // ShowErrorBox(32776). False when the ender returns instead.
    bool WriteInstallValue(const std::string& strName, const std::string& strText, uint32_t dwNumber, bool bText);

    // "Install Path" read through the fixed key path for the Open command and the options dialog;
    // the home folder when it cannot be read. Never creates a key and never shows a message.
    std::string ReadInstallPathForOpen() const;

    // Shows a string of the string table (with " " + extra text when given) with the stop icon;
    // with bEnd the program then ends at once with exit code 1 (through the ender below).
    void ShowErrorBox(int nStringId, bool bEnd, const std::string& strExtra = {});

    // What ends the program for ShowErrorBox (std::exit by default; tests install one that throws).
    // Set it before other threads use the settings.
    void SetEnder(std::function<void(int)> ender);

    // What the registry error adds when the installation key is unusable: which file holds it and
    // what to do. Called with false when the key or its sub key is missing, with true and the
    // error code when a write into it failed. Without one the error text stands alone.
    using InstallKeyAdvice = std::function<std::string(bool bWriteFailed, int nError)>;
    void SetInstallKeyAdvice(InstallKeyAdvice fnAdvice);

    // The user hive's key of a profile section ("Software\Zellor Software\Tarvex\Options").
    static std::string GetProfileKeyPath(const std::string& strSection);
    // The machine hive's installation key ("Software\Zellor Software\Tarvex"), whose first sub
    // key holds the installation values.
    static std::string GetInstallKeyPath();
    // The fixed path through which the Open command reads "Install Path", and the sub key name
    // the first start writes.
    static constexpr char INSTALL_KEY_FOR_OPEN[] = "SOFTWARE\\Zellor Software\\Tarvex\\1.00";
    static constexpr char INSTALL_VERSION[] = "1.00";
    static constexpr char VALUE_INSTALL_PATH[] = "Install Path";
    static constexpr char VALUE_HELP_FILE[] = "Help File";
    static constexpr char VALUE_LOG_FILE[] = "Log File";

private:
    struct CImpl;
    std::unique_ptr<CImpl> m_pImpl;
};
