#pragma once

// Adds the schema of what each feature keeps in a software profile under its
// category (StoredSettingsSchemas), so imported profiles are checked against
// what the features really keep. Every feature whose settings live in the
// profiles (FeatureSettings<T, ProfilesController>) has its row here; a
// category several families keep takes each family's settings. Safe to call
// more than once: only the first call adds.
void registerProfileSettingsSchemas();
