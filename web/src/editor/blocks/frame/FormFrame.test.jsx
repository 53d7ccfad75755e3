// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { render, settle } from '../../testing/render.jsx';
import { t } from '../../i18n/translate.js';
import { FormStateProvider, useFormState } from '../FormStateProvider.jsx';
import { TextInput } from '../fields/TextInput.jsx';
import { FormFrame } from './FormFrame.jsx';
import { OpenFormProvider } from './OpenFormContext.jsx';
import { ConfirmProvider } from '../../layout/ConfirmProvider.jsx';
import { UnsavedWorkProvider } from '../../unsaved/UnsavedWorkProvider.jsx';

// Drawing MUI forms in jsdom is slow on a busy machine.
vi.setConfig({ testTimeout: 30000, hookTimeout: 30000 });

let rendered;
afterEach(async () => {
  await rendered?.unmount();
  rendered = null;
  vi.restoreAllMocks();
});

const shared = { current: null };
function Spy() {
  shared.current = useFormState();
  return null;
}

const required = { required: 'Name is required' };

async function renderFrame(props = {}) {
  const frame = {
    t,
    title: 'Test form',
    defaultValues: { type: 'thing', name: 'ok' },
    onSubmit: vi.fn(),
    close: vi.fn(),
    closeForm: vi.fn(),
    ...props,
  };
  const draw = (extra = {}) => {
    const { title, defaultValues, beforeClose, onInit, ignoreDirty, keepOpenOnSubmit, ...openForm } = {
      ...frame,
      ...extra,
    };
    return (
      <ConfirmProvider t={t}>
        <UnsavedWorkProvider t={t}>
          <FormStateProvider>
            <Spy />
            <OpenFormProvider {...openForm}>
              <FormFrame
                title={title}
                defaultValues={defaultValues}
                beforeClose={beforeClose}
                onInit={onInit}
                ignoreDirty={ignoreDirty}
                submit={{ keepOpen: keepOpenOnSubmit }}
              >
                {({ control }) => <TextInput control={control} name="name" rules={required} label="Name" />}
              </FormFrame>
            </OpenFormProvider>
          </FormStateProvider>
        </UnsavedWorkProvider>
      </ConfirmProvider>
    );
  };
  rendered = await render(draw());
  const q = (s) => rendered.container.querySelector(s);
  const input = () => q('input[name="name"]');
  return {
    frame,
    q,
    button: () => q('[data-testid="form-submit"]'),
    rerender: (extra) => rendered.rerender(draw(extra)),
    async type(value) {
      const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
      await act(async () => {
        setter.call(input(), value);
        input().dispatchEvent(new Event('input', { bubbles: true }));
      });
      await settle();
    },
    async submit(times = 1) {
      await act(async () => {
        for (let i = 0; i < times; i++)
          q('form').dispatchEvent(new Event('submit', { bubbles: true, cancelable: true }));
      });
      await settle();
    },
  };
}

describe('form frame', () => {
  it('in edit mode an invalid submit shows the rule, logs and sends nothing', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const f = await renderFrame({
      edit: true,
      defaultValues: { type: 'thing', name: 'x', id: 'a' },
      formValues: { id: 'a' },
    });
    await f.type('');
    expect(f.button().disabled).toBe(false);
    expect(f.button().className).toContain('MuiButton-containedError');
    await f.submit();
    expect(f.frame.onSubmit).not.toHaveBeenCalled();
    expect(error).toHaveBeenCalledWith('Form validation failed:', expect.objectContaining({ name: expect.anything() }));
    expect(f.q('form').textContent).toContain('Name is required');
  });

  it('in add mode an invalid form keeps the button disabled', async () => {
    const f = await renderFrame();
    await f.type('');
    expect(f.button().disabled).toBe(true);
  });

  it('ignores a submit while one is in progress', async () => {
    const f = await renderFrame({ edit: true, ignoreDirty: true });
    await f.submit(3);
    expect(f.frame.onSubmit).toHaveBeenCalledTimes(1);
  });

  it('an addition closes the form and the sidebar before it is sent', async () => {
    const order = [];
    const f = await renderFrame({
      closeForm: () => order.push('closeForm'),
      close: () => order.push('close'),
      onSubmit: (values, edit, keepOpen) => order.push(['submit', values, edit, keepOpen]),
    });
    await f.type('new');
    await f.submit();
    expect(order).toEqual(['closeForm', 'close', ['submit', { id: '', type: 'thing', name: 'new' }, false, false]]);
  });

  it('a form kept open restarts from the submitted values and shows a check mark', async () => {
    const f = await renderFrame({ keepOpenOnSubmit: true });
    await f.type('kept');
    expect(shared.current.isDirty).toBe(true);
    await f.submit();
    expect(f.frame.closeForm).not.toHaveBeenCalled();
    expect(shared.current.isDirty).toBe(false);
    expect(f.q('[data-testid="CheckIcon"]')).not.toBeNull();
  });

  it('reports unsaved changes only for the current block', async () => {
    const f = await renderFrame({ formValues: { id: 'other' } });
    await f.type('changed');
    expect(shared.current.isDirty).toBe(false);
  });

  it.each([
    ['takes over the interactions-saved report made for its block, and counts as dirty', 'b-map', true],
    ["leaves alone a report made for another block's form", 'b-other', false],
  ])('%s', async (_name, reported, taken) => {
    const setInteractionsSaved = vi.fn();
    const formValues = { id: 'b-map' };
    const f = await renderFrame({ edit: true, formValues, setInteractionsSaved });
    await act(async () => shared.current.setCurrentBlockId('b-map'));
    expect(f.button().disabled).toBe(true);
    await f.rerender({ formValues, interactionsSaved: reported });
    await settle();
    expect(setInteractionsSaved.mock.calls).toEqual(taken ? [[null]] : []);
    expect(f.button().disabled).toBe(!taken);
    expect(shared.current.isDirty).toBe(taken);
  });

  it('closes only when beforeClose allows, and in edit mode also the sidebar', async () => {
    const beforeClose = vi.fn(() => false);
    const f = await renderFrame({ edit: true, beforeClose });
    const closeButton = f.q('[data-testid="form-close"]');
    await act(async () => closeButton.click());
    expect(f.frame.closeForm).not.toHaveBeenCalled();
    beforeClose.mockReturnValue(true);
    await act(async () => closeButton.click());
    expect(f.frame.closeForm).toHaveBeenCalledTimes(1);
    expect(f.frame.close).toHaveBeenCalledTimes(1);
  });

  it('calls onInit once with the field setter and keeps the hidden id on the stored block', async () => {
    const onInit = vi.fn();
    const f = await renderFrame({ onInit, formValues: {} });
    await f.rerender({ onInit, formValues: { id: 'stored' } });
    await settle();
    expect(onInit).toHaveBeenCalledTimes(1);
    expect(typeof onInit.mock.calls[0][0]).toBe('function');
    expect(f.q('input[type="hidden"][name="id"]').value).toBe('stored');
    expect(f.button().disabled).toBe(false);
  });
});
