import { FormFrame } from '../../editor/blocks/frame/FormFrame.jsx';
import { TextInput } from '../../editor/blocks/fields/TextInput.jsx';
import { textColumnsFormValues } from './convert.js';
import { useDiscardGuard } from '../../editor/blocks/forms/useDiscardGuard.js';
import { useOpenForm } from '../../editor/blocks/frame/OpenFormContext.jsx';

// Two evenly divided Markdown columns.
export function TextColumnsForm() {
  const { t, edit, close, formValues, blockType } = useOpenForm();
  const beforeClose = useDiscardGuard(edit, close);
  const defaultValues = { type: blockType.textColumns, ...textColumnsFormValues(formValues) };
  return (
    <FormFrame
      title={t('block.twoColumn.title', 'Text Columns')}
      defaultValues={defaultValues}
      beforeClose={beforeClose}
    >
      {({ control }) => (
        <>
          <TextInput control={control} name="left" label={t('block.common.field.left', 'Left')} multiline rows={5} />
          <TextInput control={control} name="right" label={t('block.common.field.right', 'Right')} multiline rows={5} />
        </>
      )}
    </FormFrame>
  );
}
