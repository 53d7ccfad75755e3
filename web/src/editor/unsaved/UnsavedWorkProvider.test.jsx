// @vitest-environment jsdom
import { act } from 'react';
import PropTypes from 'prop-types';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { render, settle } from '../testing/render.jsx';
import { ConfirmProvider, ConfirmQuestion } from '../layout/ConfirmProvider.jsx';
import { UnsavedWorkProvider, useUnsavedLayer, useUnsavedWork } from './UnsavedWorkProvider.jsx';
import { Drops, Layer } from './unsavedLayers.js';

const t = (_key, text) => text;
let view;
afterEach(async () => {
  await view?.unmount();
  view = undefined;
});

function LayerOf({ kind, holds }) {
  useUnsavedLayer(kind, holds);
  return null;
}
LayerOf.propTypes = { kind: PropTypes.string.isRequired, holds: PropTypes.bool.isRequired };

function Owner({ expose }) {
  expose.work = useUnsavedWork();
  return null;
}
Owner.propTypes = { expose: PropTypes.object.isRequired };

// The owner with the given layers shown: [{kind, holds}].
function tree(layers, expose) {
  return (
    <ConfirmProvider t={t}>
      <UnsavedWorkProvider t={t}>
        {layers.map(({ kind, holds }, i) => (
          <LayerOf key={i} kind={kind} holds={holds} />
        ))}
        <Owner expose={expose} />
      </UnsavedWorkProvider>
      <ConfirmQuestion />
    </ConfirmProvider>
  );
}

const question = () => document.getElementById('alert-dialog-description')?.textContent ?? null;
async function answer(label) {
  const dialog = document.querySelector('[role="dialog"]');
  await act(async () => [...dialog.querySelectorAll('button')].find((b) => b.textContent === label).click());
  await settle();
}

describe('the owner of the unsaved work', () => {
  it.each([
    ['no layer holds edits', [{ kind: Layer.step, holds: false }], Drops.wizard, null],
    ['only a layer the way out keeps holds edits', [{ kind: Layer.form, holds: true }], Drops.wizard, null],
    ['a dropped layer holds edits, Yes', [{ kind: Layer.step, holds: true }], Drops.wizard, 'Yes'],
    ['a dropped layer holds edits, No', [{ kind: Layer.interactions, holds: true }], Drops.sidebar, 'No'],
  ])('when %s, lets the way out go on or asks first', async (_name, layers, drops, reply) => {
    const expose = {};
    view = await render(tree(layers, expose));
    const then = vi.fn();
    const onKeep = vi.fn();
    await act(async () => expose.work.askBeforeDropping(drops, then, { onKeep }));
    if (reply) {
      expect(question()).toBe('You have unsaved changes. Close without saving?');
      await answer(reply);
    } else {
      expect(question()).toBeNull();
    }
    expect(then).toHaveBeenCalledTimes(reply === 'No' ? 0 : 1);
    expect(onKeep).toHaveBeenCalledTimes(reply === 'No' ? 1 : 0);
  });

  it("asks the way out's own question", async () => {
    const expose = {};
    view = await render(tree([{ kind: Layer.step, holds: true }], expose));
    const ask = { title: 'Discard Changes', message: 'Are you sure you want to discard changes?' };
    await act(async () => expose.work.askBeforeDropping(Drops.stepEditor, () => {}, { question: ask }));
    expect(question()).toBe('Are you sure you want to discard changes?');
  });

  it('knows what the layers shown hold now, and forgets a layer that goes', async () => {
    const expose = {};
    view = await render(tree([{ kind: Layer.wizard, holds: false }], expose));
    expect(expose.work.held).toEqual([]);
    await view.rerender(
      tree(
        [
          { kind: Layer.wizard, holds: true },
          { kind: Layer.form, holds: true },
        ],
        expose,
      ),
    );
    expect(expose.work.held).toEqual([Layer.form, Layer.wizard]);
    expect(expose.work.holds(Drops.stepEditor)).toBe(false);
    expect(expose.work.holds(Drops.wizard)).toBe(true);
    await view.rerender(tree([{ kind: Layer.form, holds: true }], expose));
    expect(expose.work.held).toEqual([Layer.form]);
    expect(expose.work.holds(Drops.wizard)).toBe(false);
  });
});
