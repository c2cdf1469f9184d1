/*
 * Returns the installation id kept in the preference store; a missing or invalid one is replaced,
 * and saved before it is handed out.
 */
#include "Engine/Services/InstallationId.h"

#include "Engine/Services/Uuid.h"
#include "Engine/Storage/IPreferenceStore.h"

namespace Engine {

std::string InstallationId::LoadOrCreate(IPreferenceStore& store) {
    auto id = store.GetString(PreferenceKey);
    if (Uuid::IsValid(id)) return id;
    id = Uuid::NewV4();
    store.SetString(PreferenceKey, id);
    store.Save();
    return id;
}

} // namespace Engine
