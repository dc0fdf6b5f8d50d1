#pragma once

#include "audio/AudioVerificationError.h"

#include <QString>
#include <variant>

namespace tarvilo {

/// The last failure of a reciter's download.
class ReciterDownloadFailure {
public:
    /// A fetched file failed verification.
    struct Verification {
        int surah = 0;
        AudioVerificationError error;
        bool operator==(const Verification&) const = default;
    };
    /// Fetching or verifying a surah failed for another reason.
    struct Network {
        int surah = 0;
        QString message;
        bool operator==(const Network&) const = default;
    };
    /// The reciter's folder could not be made, a verified file not moved, or the audio not deleted.
    struct Storage {
        QString message;
        bool operator==(const Storage&) const = default;
    };
    /// The surah source had no surahs for the reciter.
    struct DataMissing {
        bool operator==(const DataMissing&) const = default;
    };
    using Value = std::variant<Verification, Network, Storage, DataMissing>;

    static ReciterDownloadFailure verification(int surah, AudioVerificationError error) {
        return {Verification{surah, std::move(error)}};
    }
    static ReciterDownloadFailure network(int surah, QString message) {
        return {Network{surah, std::move(message)}};
    }
    static ReciterDownloadFailure storage(QString message) { return {Storage{std::move(message)}}; }
    static ReciterDownloadFailure dataMissing() { return {DataMissing{}}; }

    bool isVerification() const { return std::holds_alternative<Verification>(value); }
    bool isNetwork() const { return std::holds_alternative<Network>(value); }
    bool isStorage() const { return std::holds_alternative<Storage>(value); }
    bool isDataMissing() const { return std::holds_alternative<DataMissing>(value); }
    /// The surah of a verification or network failure; 0 otherwise.
    int surah() const;

    Value value;

    bool operator==(const ReciterDownloadFailure&) const = default;
};

} // namespace tarvilo
