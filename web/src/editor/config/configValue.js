export const BUILD_DATE = '2026-01-30';

// The environment the shipped editor runs in ("dev" switches on debug answers).
export const PRODUCTION_ENV = 'prod';

// The value ConfigProvider hands out, built from the configuration document
// that load_config returns and the environment name ("prod" or "dev").
export function buildConfigValue(document, env) {
  const featureFlags = {};
  for (const [name, flag] of Object.entries(document.featureFlags ?? {})) {
    featureFlags[name] = Boolean(flag?.[env]);
  }
  return {
    blockType: document.blocks,
    buildDate: BUILD_DATE,
    config: document,
    editor: document.view?.editor,
    env,
    featureFlags,
    featureType: document.sideText?.featureType,
    isDebug: false,
    isDev: env === 'dev',
    isFeatureEnabled: (name) => Object.hasOwn(featureFlags, name) && featureFlags[name],
    model: document.model,
    view: document.view,
  };
}
