// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { render } from '../../testing/render.jsx';
import { t } from '../../i18n/translate.js';
import { SelectFile } from './SelectFile.jsx';
import { ZoomSlider } from './ZoomSlider.jsx';
import { SliderWithNumber } from './SliderWithNumber.jsx';

// Drawing MUI forms in jsdom is slow on a busy machine.
vi.setConfig({ testTimeout: 30000, hookTimeout: 30000 });

let rendered;
afterEach(async () => {
  await rendered?.unmount();
  rendered = null;
  vi.restoreAllMocks();
});

const buttonOf = () => rendered.container.querySelector('[data-testid="select-file"]');

describe('file button', () => {
  it.each([
    [{ caption: 'Select Image' }, 'Select Image', 'MuiButton-outlinedPrimary', false, ''],
    [{ caption: '/a/b/shot.jpeg', allowClear: true }, 'shot.jpeg', 'MuiButton-containedSuccess', true, ''],
    [{ caption: 'C:\\x\\clip.mp4', allowClear: false }, 'clip.mp4', 'MuiButton-containedSuccess', false, ''],
    [{ caption: '/a/gone.png', notFound: true }, 'gone.png', 'MuiButton-containedError', false, 'File not found'],
    [
      { caption: 'Select', error: true, helperText: 'Pick one' },
      'Select',
      'MuiButton-outlinedPrimary',
      false,
      'Pick one',
    ],
    [{ caption: 'Select', error: true }, 'Select', 'MuiButton-outlinedPrimary', false, ''],
  ])('%j shows %j', async (props, text, look, clearable, line) => {
    rendered = await render(<SelectFile onClick={() => {}} t={t} {...props} />);
    expect(buttonOf().textContent).toBe(text);
    expect(buttonOf().className).toContain(look);
    expect(Boolean(rendered.container.querySelector('[data-testid="select-file-clear"]'))).toBe(clearable);
    expect(rendered.container.querySelector('.MuiFormHelperText-root')?.textContent ?? '').toBe(line);
  });

  it('replaces a picker that fails to draw with a warning and a Clear button', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const onClear = vi.fn();
    const broken = {
      toString: () => {
        throw new Error('bad caption');
      },
    };
    rendered = await render(<SelectFile caption={broken} onClick={() => {}} onClear={onClear} t={t} />);
    expect(rendered.container.textContent).toContain('Invalid file selection');
    await act(async () => rendered.container.querySelector('button').click());
    expect(onClear).toHaveBeenCalled();
    expect(error).toHaveBeenCalledWith('SelectFile error:', expect.any(Error), 'Component stack:', expect.any(String));
  });
});

describe('zoom slider', () => {
  it('steps with its - and + texts, clamped to the series', async () => {
    const onChange = vi.fn();
    const onChangeCommitted = vi.fn();
    rendered = await render(
      <ZoomSlider series={[100, 50, 25]} value={60} onChange={onChange} onChangeCommitted={onChangeCommitted} t={t} />,
    );
    const [minus, plus] = [...rendered.container.querySelectorAll('p')].filter((p) =>
      ['-', '+'].includes(p.textContent),
    );
    expect(rendered.container.querySelector('input[type="range"]').value).toBe('1');
    await act(async () => plus.click());
    expect(onChange).toHaveBeenLastCalledWith(25);
    expect(onChangeCommitted).toHaveBeenLastCalledWith(25);
    await act(async () => minus.click());
    expect(onChange).toHaveBeenLastCalledWith(100);
    expect(rendered.container.textContent).toContain('Resolution:');
  });

  it('does not report a step past the end', async () => {
    const onChange = vi.fn();
    rendered = await render(<ZoomSlider series={[100, 50]} value={100} onChange={onChange} t={t} />);
    const minus = [...rendered.container.querySelectorAll('p')].find((p) => p.textContent === '-');
    await act(async () => minus.click());
    expect(onChange).not.toHaveBeenCalled();
  });
});

describe('slider with number box', () => {
  it('clamps typed text and reports it as a dirtying change', async () => {
    const onChange = vi.fn();
    rendered = await render(<SliderWithNumber label="Offset" min={-75} max={75} value={0} onChange={onChange} />);
    const box = rendered.container.querySelector('input[type="number"]');
    const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
    await act(async () => {
      setter.call(box, '500');
      box.dispatchEvent(new Event('input', { bubbles: true }));
    });
    expect(onChange).toHaveBeenLastCalledWith(75, { shouldDirty: true });
  });
});
