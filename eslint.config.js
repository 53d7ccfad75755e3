// ESLint for the web interface, the templates' run-time scripts, the tests and
// the tools. `make lint` runs it (errors fail; warnings are shown).
import js from '@eslint/js';
import react from 'eslint-plugin-react';
import reactHooks from 'eslint-plugin-react-hooks';
import globals from 'globals';

export default [
  {
    ignores: [
      '**/node_modules/**',
      'build*/**',
      '**/dist/**',
      // Inputs of the minifier tests, kept as they are on purpose.
      'tests/js/fixtures/**',
    ],
  },
  js.configs.recommended,
  {
    files: ['**/*.{js,jsx,mjs}'],
    languageOptions: {
      ecmaVersion: 'latest',
      sourceType: 'module',
      parserOptions: { ecmaFeatures: { jsx: true } },
      globals: { ...globals.browser, ...globals.node },
    },
    rules: {
      'no-unused-vars': [
        'error',
        { argsIgnorePattern: '^_', varsIgnorePattern: '^_', caughtErrors: 'none', ignoreRestSiblings: true },
      ],
    },
  },
  {
    files: ['web/src/**/*.{js,jsx}'],
    plugins: { react, 'react-hooks': reactHooks },
    settings: { react: { version: 'detect' } },
    rules: {
      ...react.configs.flat.recommended.rules,
      ...react.configs.flat['jsx-runtime'].rules,
      // React 19 no longer checks PropTypes; types are JSDoc, checked by tsc.
      'react/prop-types': 'off',
      'react-hooks/rules-of-hooks': 'error',
      'react-hooks/exhaustive-deps': 'warn',
      // The console is reached through shared/log.js only.
      'no-console': 'error',
    },
  },
  {
    files: [
      'web/src/shared/log.js',
      'web/src/**/*.test.{js,jsx}',
      'web/src/**/*.testutil.{js,jsx}',
      'web/src/**/testing/**',
    ],
    rules: { 'no-console': 'off' },
  },
  {
    // Classic scripts: the page run-time and the fake map server's embed body.
    files: ['templates/runtime/**/*.js', 'e2e/fake-map-server/embed-client.js'],
    languageOptions: { sourceType: 'script' },
  },
  {
    // Injected by the native side, which puts its configuration in place of
    // this name.
    files: ['web/src/platform/ipc-user-script.js', 'web/src/platform/ipc-relay-script.js'],
    languageOptions: { globals: { __FOLVAREN_BRIDGE_CONFIG__: 'readonly', __FOLVAREN_RELAY_CONFIG__: 'readonly' } },
  },
];
