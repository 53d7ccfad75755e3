import { describe, expect, it } from 'vitest';
import { workerUrl } from './workerLocation.js';

describe('workerUrl', () => {
  const moduleUrl = 'folvaren://localhost/index.html';
  it.each([
    [
      'production worker beside the editor module',
      { src: { prod: 'bundle.model.js' } },
      'prod',
      'folvaren://localhost/bundle.model.js',
    ],
    ['development worker', { src: { dev: '/src/modelWorker.js' } }, 'dev', 'folvaren://localhost/src/modelWorker.js'],
    ['no member for the environment', { src: { dev: 'x.js' } }, 'prod', 'folvaren://localhost/src/modelWorker.js'],
    ['no model section at all', undefined, 'prod', 'folvaren://localhost/src/modelWorker.js'],
  ])('%s', (_name, model, env, expected) => {
    expect(workerUrl(model, env, moduleUrl)).toBe(expected);
  });
});
