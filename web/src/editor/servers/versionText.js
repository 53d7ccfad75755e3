// The version line of the Settings dialog: development and debug builds add
// their kind and the build date.
export function versionText(version, { isDev, isDebug, buildDate }, t) {
  const kind = isDev ? 'dev' : isDebug ? 'debug' : '';
  const full = kind ? `${version} (${kind}) ${buildDate}` : String(version);
  return t('settings.version', 'Version: {version}', { version: full });
}
