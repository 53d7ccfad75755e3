// A model session whose definition holder and renderer are the test doubles.
import { createSession } from '../modelSession.js';
import { fakePageDef, fakeRenderer } from './fakes.js';

export function fakeSessionFactory(options = {}) {
  return (init, hooks) =>
    createSession(init, hooks, {
      renderer: () => fakeRenderer(options),
      pageDef: () => fakePageDef(),
    });
}
