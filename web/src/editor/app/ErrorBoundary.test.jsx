// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { act } from 'react';
import { render } from '../testing/render.jsx';
import { ErrorBoundary } from './ErrorBoundary.jsx';
import { t } from '../i18n/translate.js';

afterEach(() => vi.restoreAllMocks());

function Broken() {
  throw new Error('useConfig must be used within a ConfigProvider');
}

describe('ErrorBoundary', () => {
  it('shows the error screen after a rendering failure and offers a reload', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const onReload = vi.fn();
    const view = await render(
      <ErrorBoundary t={t} onReload={onReload}>
        <Broken />
      </ErrorBoundary>,
    );
    const text = view.container.textContent;
    expect(text).toContain('Application Error');
    expect(text).toContain('Folvaren has encountered a critical error and cannot continue.');
    expect(error).toHaveBeenCalledWith(
      'Critical application error:',
      expect.objectContaining({ message: 'useConfig must be used within a ConfigProvider' }),
      'Component stack:',
      expect.any(String),
    );
    const button = [...view.container.querySelectorAll('button')].find((b) => b.textContent === 'Reload Application');
    await act(async () => button.click());
    expect(onReload).toHaveBeenCalledTimes(1);
    await view.unmount();
  });

  it('shows its children while nothing fails', async () => {
    const view = await render(
      <ErrorBoundary t={t}>
        <p>editor</p>
      </ErrorBoundary>,
    );
    expect(view.container.textContent).toBe('editor');
    await view.unmount();
  });
});
